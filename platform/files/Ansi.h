#pragma once
// Windows-1252 ("ANSI") text, the code page of every text file the programs share.
#include <QByteArray>
#include <QString>

namespace files {

// Bytes in Windows-1252 to text. The five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
QString fromAnsi(const QByteArray& bytes);

// Text to Windows-1252 bytes. A character the code page cannot hold becomes '?'.
QByteArray toAnsi(const QString& text);

// True when every character of the text can be written in Windows-1252.
bool isAnsiRepresentable(const QString& text);

} // namespace files
