/*
 * Maps layout-table rows to screen elements in both directions, and gives the field sets each kind
 * of row holds. Counter texts and photos come in two blocks: counters 1..8 before the title, and
 * higher counters after the decorations, so each formula splits on kFirstBlockCounters.
 * elementOfRow and rowOfElement both check against the generation's layoutRows, so generation 2
 * has no element from row 50 on. The per-kind field sets sit in one array indexed by ElementKind.
 * The row-based queries go through elementOfRow first and then rowFields.
 */
#include "settings_data/LayoutMap.h"

#include <iterator>

namespace settings::layout {

namespace {
// Counters above the generation's count, such as 9 and 10 in generation 2, do not exist.
bool isCounter(const Generation& g, int counter) { return counter >= 1 && counter <= g.counters; }
} // namespace

int counterTextRow(const Generation& generation, int counter, CounterText text)
{
    if (!isCounter(generation, counter))
        return -1;
    const int j = int(text);
    // Counter 3's operator name (j = 2) is 0 + 4*2 + 2 = 10. Counter 9's state (j = 3) falls in
    // the second block: 75 + 4*0 + 3 = 78.
    if (counter <= kFirstBlockCounters)
        return kFirstCounterTextRow + kTextsPerCounter * (counter - 1) + j;
    return kSecondBlockTextRow + kTextsPerCounter * (counter - kFirstBlockCounters - 1) + j;
}

int photoRow(const Generation& generation, int counter)
{
    if (!isCounter(generation, counter))
        return -1;
    // Counter 5 is at row 32 + 4 = 36; counter 10 is at 83 + 1 = 84.
    if (counter <= kFirstBlockCounters)
        return kFirstPhotoRow + counter - 1;
    return kSecondBlockPhotoRow + counter - kFirstBlockCounters - 1;
}

int decorationRow(const Generation& generation, int n)
{
    // Generation 2's 50 rows end before row 50, so it has no decorations at all. Decoration 25 is
    // at row 50 + 24 = 74.
    if (n < 1 || n > kDecorations || generation.layoutRows <= kFirstDecorationRow)
        return -1;
    return kFirstDecorationRow + n - 1;
}

std::optional<Element> elementOfRow(const Generation& generation, int row)
{
    if (row < 0 || row >= generation.layoutRows)
        return std::nullopt;
    auto counterText = [](int offset, int firstCounter) {
        static constexpr ElementKind kinds[kTextsPerCounter] = {ElementKind::CounterNumber, ElementKind::CounterName,
                                                                ElementKind::OperatorName, ElementKind::CounterState};
        // offset / 4 picks the counter and offset % 4 picks the text. Row 13 gives counter 1 + 3 =
        // 4 with kind index 1, CounterName; this agrees with counterTextRow, 4*3 + 1 = 13.
        return Element{kinds[offset % kTextsPerCounter], firstCounter + offset / kTextsPerCounter};
    };
    // The checks go in row order, each bound being the start of the next block: rows 0..31 are
    // counter texts and rows 32..39 are photos.
    if (row < kFirstPhotoRow)
        return counterText(row - kFirstCounterTextRow, 1);
    if (row < kTitleRow)
        return Element{ElementKind::OperatorPhoto, row - kFirstPhotoRow + 1};
    switch (row) {
    case kTitleRow: return Element{ElementKind::Title};
    case kSubtitleRow: return Element{ElementKind::Subtitle};
    case kDateRow: return Element{ElementKind::DateText};
    case kClockRow: return Element{ElementKind::ClockText};
    case kSlideshowRow: return Element{ElementKind::SlideshowBox};
    case kWeatherRow: return Element{ElementKind::WeatherBox};
    case kVideoRow: return Element{ElementKind::VideoBox};
    case kBackgroundPictureRow: return Element{ElementKind::BackgroundPicture};
    case kScrollingTextRow: return Element{ElementKind::ScrollingText};
    case kBackgroundColourRow: return Element{ElementKind::BackgroundColour};
    case kNewsVideoBoxRow: return Element{ElementKind::NewsVideoBox};
    case kNewsBoxRow: return Element{ElementKind::NewsBox};
    case kYouTubeBoxRow: return Element{ElementKind::YouTubeBox};
    default: break;
    }
    // The fixed single rows 40..49 and 85..87 were taken by the switch above, so what remains
    // splits into decorations (50..74), second-block texts (75..82) and second-block photos
    // (83..84).
    if (row >= kFirstDecorationRow && row < kSecondBlockTextRow)
        return Element{ElementKind::Decoration, row - kFirstDecorationRow + 1};
    // Row 80 gives offset 5, hence counter 9 + 1 = 10 and kind CounterName.
    if (row >= kSecondBlockTextRow && row < kSecondBlockPhotoRow)
        return counterText(row - kSecondBlockTextRow, kFirstBlockCounters + 1);
    // Row 83 is counter 9's photo and row 84 is counter 10's.
    if (row >= kSecondBlockPhotoRow && row < kNewsVideoBoxRow)
        return Element{ElementKind::OperatorPhoto, kFirstBlockCounters + 1 + row - kSecondBlockPhotoRow};
    return std::nullopt;
}

int rowOfElement(const Generation& generation, const Element& e)
{
    int row = -1;
    switch (e.kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
        // The four counter-text kinds are consecutive in ElementKind, in the same order as
        // CounterText, so the distance from CounterNumber is the text index.
        row = counterTextRow(generation, e.number, CounterText(int(e.kind) - int(ElementKind::CounterNumber)));
        break;
    case ElementKind::OperatorPhoto: row = photoRow(generation, e.number); break;
    case ElementKind::Decoration: row = decorationRow(generation, e.number); break;
    case ElementKind::Title: row = kTitleRow; break;
    case ElementKind::Subtitle: row = kSubtitleRow; break;
    case ElementKind::DateText: row = kDateRow; break;
    case ElementKind::ClockText: row = kClockRow; break;
    case ElementKind::SlideshowBox: row = kSlideshowRow; break;
    case ElementKind::WeatherBox: row = kWeatherRow; break;
    case ElementKind::VideoBox: row = kVideoRow; break;
    case ElementKind::BackgroundPicture: row = kBackgroundPictureRow; break;
    case ElementKind::ScrollingText: row = kScrollingTextRow; break;
    case ElementKind::BackgroundColour: row = kBackgroundColourRow; break;
    case ElementKind::NewsVideoBox: row = kNewsVideoBoxRow; break;
    case ElementKind::NewsBox: row = kNewsBoxRow; break;
    case ElementKind::YouTubeBox: row = kYouTubeBoxRow; break;
    }
    // The fixed rows are bounded here, so a generation 2 NewsBox (row 86) gives -1. A -1 from the
    // helpers above stays -1, since it is always below layoutRows.
    return row < generation.layoutRows ? row : -1;
}

namespace {

// The Yes/No fields; a Null in any of them reads as False.
constexpr LayoutFields kYesNo{LayoutField::FontBold, LayoutField::FontItalic, LayoutField::Visibile,
                              LayoutField::SfondoTestoTrasparente};
constexpr LayoutFields kPicture{LayoutField::PercorsoImmagine};
constexpr LayoutFields kColour{LayoutField::ColoreSfondo};
constexpr LayoutFields kCaption{LayoutField::Testo};
// Decorations add the front/back order, held in FontBold, and a picture to the box fields.
constexpr LayoutFields kDecorationFields = kBoxFields | LayoutFields{LayoutField::FontBold, LayoutField::PercorsoImmagine};
// What a save writes for the scrolling text: the text fields except its caption and alignment.
constexpr LayoutFields kScrollingTextSaved = kTextFields - LayoutFields{LayoutField::Testo, LayoutField::Allineamento};

// The counter texts and the scrolling text read a Null caption as empty; the title, subtitle,
// date and clock must hold one.
constexpr RowFields kCounterText{kTextFields, kYesNo | kCaption, kTextFields, {}};
// The same fields as a counter text, but a Null caption here is not given a value.
constexpr RowFields kInfoText{kTextFields, kYesNo, kTextFields, {}};
constexpr RowFields kBox{kBoxFields, {LayoutField::Visibile}, kBoxFields, {}};
constexpr RowFields kPlace{kPlaceFields, {LayoutField::Visibile}, kPlaceFields, {}};

// By ElementKind, in its order.
constexpr RowFields kByKind[] = {
    kCounterText,                                                          // CounterNumber
    kCounterText,                                                          // CounterName
    kCounterText,                                                          // OperatorName
    kCounterText,                                                          // CounterState
    kBox,                                                                  // OperatorPhoto
    kInfoText,                                                             // Title
    kInfoText,                                                             // Subtitle
    kInfoText,                                                             // DateText
    kInfoText,                                                             // ClockText
    kBox,                                                                  // SlideshowBox
    kPlace,                                                                // WeatherBox
    kBox,                                                                  // VideoBox
    {kPicture, kPicture, kPicture, {}},                                    // BackgroundPicture
    {kTextFields, kYesNo | kCaption, kScrollingTextSaved, {}},             // ScrollingText
    {kColour, kColour, kColour, {}},                                       // BackgroundColour
    {kDecorationFields, {LayoutField::Visibile, LayoutField::FontBold, LayoutField::PercorsoImmagine},
     kDecorationFields, {}},                                               // Decoration
    kBox,                                                                  // NewsVideoBox
    {kPlaceFields, {LayoutField::Visibile}, kPlaceFields, {LayoutField::Visibile}},   // NewsBox
    kBox,                                                                  // YouTubeBox
};
// Compilation fails if ElementKind grows without a matching entry here, since rowFields indexes
// this array by the kind's value.
static_assert(std::size(kByKind) == size_t(ElementKind::YouTubeBox) + 1);

// Generation 2 writes the scrolling text without its transparency either.
constexpr RowFields kScrollingText2{kTextFields, kYesNo | kCaption,
                                    kScrollingTextSaved - LayoutFields{LayoutField::SfondoTestoTrasparente}, {}};

} // namespace

const RowFields& rowFields(const Generation& generation, ElementKind kind)
{
    // Only the scrolling text differs between the generations, and the test is on the generation
    // number alone.
    if (kind == ElementKind::ScrollingText && generation.number == kGeneration2.number)
        return kScrollingText2;
    return kByKind[size_t(kind)];
}

LayoutFields fieldsRead(const Generation& generation, int row)
{
    const auto e = elementOfRow(generation, row);
    // A row outside the generation's table has no element and so no fields. Row 60 gives an empty
    // set in generation 2 and the decoration fields in generation 3.
    return e ? rowFields(generation, e->kind).read : LayoutFields{};
}

LayoutFields fieldsReadWhenNull(const Generation& generation, int row)
{
    const auto e = elementOfRow(generation, row);
    return e ? rowFields(generation, e->kind).readWhenNull : LayoutFields{};
}

LayoutFields fieldsSaved(const Generation& generation, int row)
{
    const auto e = elementOfRow(generation, row);
    return e ? rowFields(generation, e->kind).saved : LayoutFields{};
}

} // namespace settings::layout
