// The editor window and the settings database: the first activation's place and TV-news page, the
// elements and the background as the layout document applies and reads them, and the two saves (the
// layout table through the document, the position).
#include "settings_common/Form1.h"

#include "platform/dao/Dao.h"
#include "settings_data/Configurazione.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/TgPage.h"
#include "platform/ui/Pictures.h"

#include <QLabel>

namespace settings_common {

using settings::layout::ElementKind;


// ---- first activation ------------------------------------------------------------------------

void Form1::Form_Activate()
{
    // Only the first activation places the window and reads the page; later activations return
    // here.
    if (FirstActivationDone)
        return;
    // The display's place; a missing record or a Null place puts the window at 0, 0.
    const settings::ConfigurazioneRead config = settings::readConfigurazione(program.settingsFile());
    MoveTwips(config.values.misuraFormLeft.value_or(0), config.values.misuraFormTop.value_or(0));
    // The address is cleared first, so a missing page or a failed read leaves it empty.
    if (design.secondSettingsFile) {
        program.TgPageAddress.clear();
        try {
            if (const auto page = settings::readTgPage(program.secondSettingsFile()))
                program.TgPageAddress = page->address;
        } catch (const dao::Error&) {
            // No TV-news page to show: the preview opens on an empty address.
        }
    }
    FirstActivationDone = true;
    // This caption is what beginPress restores after a decoration's mark.
    SavedCaption = windowTitle();
}

// ---- the elements and the background, as the layout document reads and writes them ----------

EditorElement* Form1::elementOf(const settings::layout::Element& element) const
{
    const int k = element.number;
    switch (element.kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
        // Slot 4·(k−1) plus the kind's offset from CounterNumber, so the four counter kinds must
        // be consecutive in that order. For example, counter 3's third kind lands at 4·2 + 2 = 10.
        return Text1[size_t(kTextsPerCounter * (k - 1) + int(element.kind) - int(ElementKind::CounterNumber))];
    // Counters are numbered from 1; Command2 is indexed from 0.
    case ElementKind::OperatorPhoto: return Command2[size_t(k - 1)];
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText:
        return Text9[size_t(int(element.kind) - int(ElementKind::Title))];
    case ElementKind::ScrollingText: return Text2;
    case ElementKind::SlideshowBox: return IM1;
    case ElementKind::VideoBox: return MP1;
    case ElementKind::WeatherBox: return wb1;
    case ElementKind::NewsVideoBox: return WB2;
    case ElementKind::NewsBox: return LeNews;
    case ElementKind::YouTubeBox: return YT;
    // Decorations are indexed by their number directly, since Image1[0] is unused.
    case ElementKind::Decoration: return Image1[size_t(k)];
    case ElementKind::BackgroundPicture:
    // The background kinds have no control of their own.
    case ElementKind::BackgroundColour: return nullptr;
    }
    // Reached only for a kind value outside the enumerators.
    return nullptr;
}

ElementProps Form1::elementProps(const settings::layout::Element& element) const
{
    return elementOf(element)->props();
}

void Form1::setElementProps(const settings::layout::Element& element, const ElementProps& props)
{
    elementOf(element)->setProps(props);
}

void Form1::setElementSize(const settings::layout::Element& element, float width, float height)
{
    elementOf(element)->setSize(width, height);
}

QString Form1::backgroundPath() const
{
    // The hidden Label2 holds the background picture's path.
    return Label2->text();
}

void Form1::setBackgroundPath(const QString& path)
{
    Label2->setText(path);
}

void Form1::showBackgroundPicture(const QString& file)
{
    setPicture(QPixmap::fromImage(ui::readPicture(file)));
}

bool Form1::showDecorationPicture(int n, const QString& file)
{
    // Only decorations 1..kDecorations whose control exists can take a picture.
    if (n < 1 || n > kDecorations || !Image1[n])
        return false;
    const QPixmap p = QPixmap::fromImage(ui::readPicture(file));
    // An unreadable file gives a null pixmap; the decoration keeps its old picture and the caller
    // is told false.
    if (p.isNull())
        return false;
    Image1[n]->setPicture(p);
    return true;
}

void Form1::SetDecorationOrder(int n, bool inFront)
{
    if (n < 1 || n > kDecorations || !Image1[n])
        return;
    if (inFront)
        Image1[n]->raise();
    else
        Image1[n]->lower();
    // After the reorder, raiseFloating brings the floating widgets back above the decorations.
    raiseFloating();
}

// ---- saving ----------------------------------------------------------------------------------

void Form1::SaveLayoutRows()
{
    // The document writes the whole layout table; the user sees either a confirmation or the
    // failure with its reason.
    const settings::Outcome outcome = document_.save();
    if (outcome.ok())
        showMessage(program, {QStringLiteral("Memorizzazione effettuata !")}, false, this);
    else
        showMessage(program, {QStringLiteral("Layout non salvato !"), outcome.text}, false, this);
}

void Form1::StoreWindowPosition()
{
    // The saved place is the one held in twips, converted to float for the two configuration
    // fields.
    const settings::Outcome outcome = settings::saveConfigFields(
        program.settingsFile(), {{settings::ConfigField::MisuraFormLeft, float(leftTwips_)},
                                 {settings::ConfigField::MisuraFormTop, float(topTwips_)}});
    // Only a failure is reported; a successful save shows nothing.
    if (!outcome.ok())
        showMessage(program, {QStringLiteral("Posizione non salvata !"), outcome.text}, false, this);
}

} // namespace settings_common
