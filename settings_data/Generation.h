#pragma once

// What tells the two generations of settings apart. Generation 2 is the one the display server and
// the consoles read (QV2.mdb, 8 counters, 50 layout rows); generation 3 is written by Quevset3
// (QV3.mdb + QV3A.mdb, 10 counters, 88 layout rows). Code that both generations run alike takes
// every number and name that differs from here, never from a literal of its own.

#include <QString>
#include <QStringList>

namespace settings {

enum class MessageLook {
    BlackBorderless,   // five white lines on black, heading top right (Quevshow, Quevdesk, Quevset2)
    WhiteWithPicture,  // two lines right of a photograph, in a white dialog (Quevset3)
};

struct Generation {
    int number;                  // 2 or 3
    int counters;                // counters the display shows
    int layoutRows;              // rows of each layout table
    const char* settingsFile;    // main settings database, "\" + name
    const char* secondFile;      // "\QV3A.mdb" (TG, BGImages) or empty
    const char* messageHeading;  // MsgForm's heading
    int messageLines;            // MsgForm's text lines
    MessageLook messageLook;
    int exitWidthTwips;          // FormUscita's outer size in this generation's settings program
    int exitHeightTwips;
    const char* singleCopyText;  // the settings program's "already running" message
    const char* programName;     // the settings program's executable
};

inline constexpr Generation kGeneration2{
    2, 8, 50, "\\QV2.mdb", "", "Messaggio x te  da QUEVORA 2", 5, MessageLook::BlackBorderless, 6000, 4800,
    "QV2-Modulo Impostazione risulta già in esecuzione sulla macchina !", "Quevset2"};

inline constexpr Generation kGeneration3{
    3, 10, 88, "\\QV3.mdb", "\\QV3A.mdb", "Messaggio x te  da QUEVORA 3", 2, MessageLook::WhiteWithPicture, 4980,
    2385, "QV3-Modulo Impostazione risulta già in esecuzione sulla macchina !", "Quevset3"};

// The layout tables of both generations, in the order the layout library numbers them: "LayoutBase"
// (number 99 in Configurazione.qualelayout) and "Layout1".."Layout10".
inline constexpr int kBaseLayoutNumber = 99;
inline constexpr int kLayoutTables = 10;
QStringList layoutTableNames();
// "LayoutBase" for 99, "Layout<k>" for 1..10, an empty text for any other number.
QString layoutTableName(int number);
// True for one of the names above, compared without regard to case.
bool isLayoutTableName(const QString& name);

// The full path of the generation's main settings database (or of its second file) in a folder.
QString settingsPath(const QString& programFolder, const Generation& generation);
QString secondSettingsPath(const QString& programFolder, const Generation& generation);

}  // namespace settings
