#pragma once
// Which screen element each row of a layout table describes. The row's position alone names the
// element; the first 50 rows mean the same in both generations, and generation 3 appends the 25
// decorations, the texts and photos of counters 9 and 10 and three boxes.
//
//   rows  0..31  the four texts of counters 1..8, row 4(k-1)+j (j: number, counter name, operator, state)
//   rows 32..39  the operator photos of counters 1..8
//   rows 40..43  title, subtitle, date, clock
//   row  44      slideshow box     45 weather box     46 video box
//   row  47      background picture (PercorsoImmagine)
//   row  48      scrolling text    49 background colour (ColoreSfondo)
//   rows 50..74  decorations 1..25 (generation 3)
//   rows 75..82  the four texts of counters 9 and 10 (generation 3)
//   rows 83, 84  the operator photos of counters 9 and 10 (generation 3)
//   row  85      TV-news box       86 news box        87 YouTube box (generation 3)
#include "settings_data/Generation.h"
#include "settings_data/LayoutRow.h"

#include <optional>

namespace settings::layout {

enum class ElementKind {
    CounterNumber, CounterName, OperatorName, CounterState, OperatorPhoto,
    Title, Subtitle, DateText, ClockText,
    SlideshowBox, WeatherBox, VideoBox, BackgroundPicture, ScrollingText, BackgroundColour,
    Decoration, NewsVideoBox, NewsBox, YouTubeBox,
};

// The four texts of a counter, in the order of their rows.
enum class CounterText { Number = 0, CounterName = 1, OperatorName = 2, State = 3 };
inline constexpr int kTextsPerCounter = 4;

// Counters whose rows come first (both generations); the others follow the decorations.
inline constexpr int kFirstBlockCounters = kGeneration2.counters;

inline constexpr int kFirstCounterTextRow = 0;
inline constexpr int kFirstPhotoRow = kFirstBlockCounters * kTextsPerCounter;   // 32
inline constexpr int kTitleRow = kFirstPhotoRow + kFirstBlockCounters;         // 40
inline constexpr int kSubtitleRow = kTitleRow + 1;
inline constexpr int kDateRow = kTitleRow + 2;
inline constexpr int kClockRow = kTitleRow + 3;
inline constexpr int kSlideshowRow = 44;
inline constexpr int kWeatherRow = 45;
inline constexpr int kVideoRow = 46;
inline constexpr int kBackgroundPictureRow = 47;
inline constexpr int kScrollingTextRow = 48;
inline constexpr int kBackgroundColourRow = 49;
inline constexpr int kFirstDecorationRow = 50;
inline constexpr int kDecorations = 25;
inline constexpr int kSecondBlockTextRow = kFirstDecorationRow + kDecorations;   // 75
inline constexpr int kSecondBlockPhotoRow =
    kSecondBlockTextRow + (kGeneration3.counters - kFirstBlockCounters) * kTextsPerCounter;   // 83
inline constexpr int kNewsVideoBoxRow = kSecondBlockPhotoRow + (kGeneration3.counters - kFirstBlockCounters);   // 85
inline constexpr int kNewsBoxRow = kNewsVideoBoxRow + 1;
inline constexpr int kYouTubeBoxRow = kNewsVideoBoxRow + 2;

static_assert(kTitleRow == 40 && kSecondBlockPhotoRow == 83 && kYouTubeBoxRow == 87);
static_assert(kBackgroundColourRow + 1 == kGeneration2.layoutRows);
static_assert(kYouTubeBoxRow + 1 == kGeneration3.layoutRows);

// The weather box has a fixed size wherever it stands, twips.
inline constexpr double kWeatherBoxWidth = 6760;
inline constexpr double kWeatherBoxHeight = 5055;

// The row of a counter's text, of its photo, of decoration n (1..25); -1 for a counter or a
// decoration the generation does not have.
int counterTextRow(const Generation& generation, int counter, CounterText text);
int photoRow(const Generation& generation, int counter);
int decorationRow(const Generation& generation, int n);

// The element of a row: its kind and its number (the counter 1..N for counter texts and photos,
// the decoration 1..25, 0 for the others).
struct Element {
    ElementKind kind;
    int number = 0;
    bool operator==(const Element&) const = default;
};
// nullopt for a row outside 0..generation.layoutRows-1.
std::optional<Element> elementOfRow(const Generation& generation, int row);
// The row of an element; -1 for an element the generation does not have.
int rowOfElement(const Generation& generation, const Element& element);

// The fields a row holds for each kind of element, declared once for every reader and writer:
//   read          what the layout loaders read and the display applies (text elements: the 14
//                 text fields; boxes: place, size and visibility; the weather and news boxes:
//                 place and visibility, they keep their own size; decorations: the box fields,
//                 the picture and the front/back order in FontBold; row 47 its picture, row 49
//                 its colour);
//   readWhenNull  those whose Null the reading rules give a value (a Yes/No is False, a picture
//                 path is no picture, the caption of a counter text or of the scrolling text is
//                 empty, the background colour black); a Null in any other field read is outside
//                 the format;
//   saved         what the layout editor's save writes (never DescCampo): all it reads, but the
//                 scrolling text keeps its caption and alignment (generation 2 its transparency
//                 too);
//   savedFalse    of those, the fields the save writes False whatever the element shows (the
//                 news box is stored hidden).
struct RowFields {
    LayoutFields read;
    LayoutFields readWhenNull;
    LayoutFields saved;
    LayoutFields savedFalse;
};
const RowFields& rowFields(const Generation& generation, ElementKind kind);

// The same for a row; no field for a row outside the generation's table.
LayoutFields fieldsRead(const Generation& generation, int row);
LayoutFields fieldsReadWhenNull(const Generation& generation, int row);
LayoutFields fieldsSaved(const Generation& generation, int row);

} // namespace settings::layout
