#include "settings_data/LayoutMap.h"

namespace settings::layout {

namespace {
bool isCounter(const Generation& g, int counter) { return counter >= 1 && counter <= g.counters; }
} // namespace

int counterTextRow(const Generation& generation, int counter, CounterText text)
{
    if (!isCounter(generation, counter))
        return -1;
    const int j = int(text);
    if (counter <= kFirstBlockCounters)
        return kFirstCounterTextRow + kTextsPerCounter * (counter - 1) + j;
    return kSecondBlockTextRow + kTextsPerCounter * (counter - kFirstBlockCounters - 1) + j;
}

int photoRow(const Generation& generation, int counter)
{
    if (!isCounter(generation, counter))
        return -1;
    if (counter <= kFirstBlockCounters)
        return kFirstPhotoRow + counter - 1;
    return kSecondBlockPhotoRow + counter - kFirstBlockCounters - 1;
}

int decorationRow(const Generation& generation, int n)
{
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
        return Element{kinds[offset % kTextsPerCounter], firstCounter + offset / kTextsPerCounter};
    };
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
    if (row >= kFirstDecorationRow && row < kSecondBlockTextRow)
        return Element{ElementKind::Decoration, row - kFirstDecorationRow + 1};
    if (row >= kSecondBlockTextRow && row < kSecondBlockPhotoRow)
        return counterText(row - kSecondBlockTextRow, kFirstBlockCounters + 1);
    if (row >= kSecondBlockPhotoRow && row < kNewsVideoBoxRow)
        return Element{ElementKind::OperatorPhoto, kFirstBlockCounters + 1 + row - kSecondBlockPhotoRow};
    return std::nullopt;
}

LayoutFields fieldsRead(const Generation& generation, int row)
{
    const auto e = elementOfRow(generation, row);
    if (!e)
        return {};
    switch (e->kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText:
    case ElementKind::ScrollingText:
        return kTextFields;
    case ElementKind::OperatorPhoto:
    case ElementKind::SlideshowBox:
    case ElementKind::VideoBox:
    case ElementKind::NewsVideoBox:
    case ElementKind::YouTubeBox:
        return kBoxFields;
    case ElementKind::WeatherBox:
    case ElementKind::NewsBox:
        return kPlaceFields;
    case ElementKind::BackgroundPicture:
        return {LayoutField::PercorsoImmagine};
    case ElementKind::BackgroundColour:
        return {LayoutField::ColoreSfondo};
    case ElementKind::Decoration:
        return kBoxFields | LayoutFields{LayoutField::FontBold, LayoutField::PercorsoImmagine};
    }
    return {};
}

LayoutFields fieldsReadWhenNull(const Generation& generation, int row)
{
    const auto e = elementOfRow(generation, row);
    if (!e)
        return {};
    LayoutFields allowed{LayoutField::FontBold, LayoutField::FontItalic, LayoutField::Visibile,
                         LayoutField::SfondoTestoTrasparente, LayoutField::PercorsoImmagine};
    switch (e->kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
    case ElementKind::ScrollingText:
        allowed = allowed | LayoutFields{LayoutField::Testo};
        break;
    case ElementKind::BackgroundColour:
        allowed = allowed | LayoutFields{LayoutField::ColoreSfondo};
        break;
    default:
        break;
    }
    return allowed;
}

LayoutFields fieldsSaved(const Generation& generation, int row)
{
    const LayoutFields read = fieldsRead(generation, row);
    if (row == kScrollingTextRow) {
        LayoutFields kept{LayoutField::Testo, LayoutField::Allineamento};
        if (generation.number == kGeneration2.number)
            kept = kept | LayoutFields{LayoutField::SfondoTestoTrasparente};
        return read - kept;
    }
    return read;
}

} // namespace settings::layout
