// The rows of a layout table and the editor's elements: applying a table's rows, the rows the
// elements give back, and the save.
#include "settings_common/LayoutDocument.h"

#include "platform/files/Paths.h"
#include "settings_common/EditorDesign.h"
#include "settings_common/SettingsProgram.h"

#include <QDir>

namespace settings_common {

using settings::LayoutRow;
using settings::layout::ElementKind;

namespace {

// The frame a hidden decoration without a picture of its own shows when the editor brings it onto
// the screen.
const char* const kHiddenDecorationFrame = "\\QV3Decorazioni\\Cornici\\stondata.gif";

// A picture path as the layout rows hold it: a full path, or one relative to the program folder,
// written with "\" between the names; found without regard to case.
QString pictureFile(const QString& programFolder, const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(p))
        return files::resolveCase(p);
    return files::joinPath(programFolder, QLatin1Char('\\') + stored);
}

void readTextFields(ElementProps& p, const LayoutRow& r)
{
    p.Top = float(r.top.value_or(p.Top));
    p.Left = float(r.left.value_or(p.Left));
    p.Caption = r.testo.value_or(QString());
    p.FontName = r.nomeFont.value_or(p.FontName);
    p.FontSize = float(r.dimFont.value_or(p.FontSize));
    p.FontBold = LayoutRow::isSet(r.fontBold);
    p.FontItalic = LayoutRow::isSet(r.fontItalic);
    p.BackColor = r.coloreSfondo.value_or(p.BackColor);
    p.ForeColor = r.coloreTesto.value_or(p.ForeColor);
    // An alignment the label cannot take (not 0, 1 or 2) leaves the one it has.
    if (r.allineamento && *r.allineamento >= 0 && *r.allineamento <= 2)
        p.Alignment = int16_t(*r.allineamento);
    p.Height = float(r.altezza.value_or(p.Height));
    p.Width = float(r.larghezza.value_or(p.Width));
    p.Visible = LayoutRow::isSet(r.visibile);
    p.BackStyle = LayoutRow::isSet(r.sfondoTestoTrasparente) ? 0 : 1;
}

void readBoxFields(ElementProps& p, const LayoutRow& r, bool size)
{
    p.Top = float(r.top.value_or(p.Top));
    p.Left = float(r.left.value_or(p.Left));
    if (size) {
        p.Height = float(r.altezza.value_or(p.Height));
        p.Width = float(r.larghezza.value_or(p.Width));
    }
    p.Visible = LayoutRow::isSet(r.visibile);
}

void writeTextFields(LayoutRow& r, const ElementProps& p)
{
    r.top = p.Top;
    r.left = p.Left;
    r.testo = p.Caption;
    r.nomeFont = p.FontName;
    r.dimFont = p.FontSize;
    r.fontBold = p.FontBold;
    r.fontItalic = p.FontItalic;
    r.coloreSfondo = p.BackColor;
    r.coloreTesto = p.ForeColor;
    r.allineamento = p.Alignment;
    r.altezza = p.Height;
    r.larghezza = p.Width;
    r.visibile = p.Visible;
    r.sfondoTestoTrasparente = p.BackStyle == 0;
}

void writeBoxFields(LayoutRow& r, const ElementProps& p)
{
    r.top = p.Top;
    r.left = p.Left;
    r.altezza = p.Height;
    r.larghezza = p.Width;
    r.visibile = p.Visible;
}

} // namespace

LayoutDocument::LayoutDocument(SettingsProgram& program, LayoutScreen& screen) : program_(program), screen_(screen) {}

// ---- applying rows ---------------------------------------------------------------------------

bool LayoutDocument::LoadDecorationPicture(int n, const QString& path)
{
    if (n < 1 || n > kDecorations)
        return false;
    return screen_.showDecorationPicture(n, pictureFile(program_.ProgramFolder, path));
}

void LayoutDocument::ApplyLayoutRow(int row, const LayoutRow& r)
{
    const auto element = settings::layout::elementOfRow(program_.generation, row);
    if (!element)
        return;
    const int k = element->number;
    auto apply = [this, &element](auto&& read) {
        ElementProps p = screen_.elementProps(*element);
        read(p);
        screen_.setElementProps(*element, p);
    };
    switch (element->kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText:
    case ElementKind::ScrollingText:
        apply([&](ElementProps& p) { readTextFields(p, r); });
        break;
    case ElementKind::OperatorPhoto:
    case ElementKind::SlideshowBox:
    case ElementKind::VideoBox:
    case ElementKind::NewsVideoBox:
    case ElementKind::YouTubeBox:
        apply([&](ElementProps& p) { readBoxFields(p, r, true); });
        break;
    case ElementKind::WeatherBox:
    case ElementKind::NewsBox:
        apply([&](ElementProps& p) { readBoxFields(p, r, false); });
        break;
    case ElementKind::BackgroundPicture: {
        const QString path = r.percorsoImmagine.value_or(QString());
        screen_.setBackgroundPath(path);
        screen_.showBackgroundPicture(pictureFile(program_.ProgramFolder, path));
        break;
    }
    case ElementKind::BackgroundColour:
        screen_.setBackColor(r.coloreSfondo.value_or(0));
        break;
    case ElementKind::Decoration: {
        apply([&](ElementProps& p) { readBoxFields(p, r, true); });
        const QString path = r.percorsoImmagine.value_or(QString());
        program_.DecorationPicturePaths[size_t(k)] = path;
        if (!path.isEmpty())
            LoadDecorationPicture(k, path);
        const bool front = LayoutRow::isSet(r.fontBold);
        screen_.SetDecorationOrder(k, front);
        program_.DecorationOrderWords[size_t(k)] = front ? QStringLiteral("avanti") : QStringLiteral("dietro");
        break;
    }
    }
}

LayoutLoad LayoutDocument::open(const QString& table)
{
    LayoutLoad load;
    if (!settings::layoutTableNames().contains(table)) {
        load.outcome = settings::Outcome::failure(settings::Outcome::Kind::Refused,
                                                  QStringLiteral("Layout sconosciuto: %1").arg(table));
        return load;
    }
    const settings::Generation& g = program_.generation;
    const settings::LayoutTableRead read = settings::readLayoutTable(program_.settingsFile(), table, g);
    load.outcome = read.outcome;
    if (!read.ok())
        return load;
    for (int row = 0; row < g.layoutRows; ++row) {
        const LayoutRow& r = read.rows[size_t(row)];
        ApplyLayoutRow(row, r);
        // Only a Null the format gives no value for is a missing value (a Null Yes/No is False, a
        // Null counter caption empty, a Null background colour black, a Null picture none).
        const settings::LayoutFields needed =
            settings::layout::fieldsRead(g, row) - settings::layout::fieldsReadWhenNull(g, row);
        if (!r.nulls(needed).isEmpty())
            load.rowsWithNulls.push_back(row);
        const auto element = settings::layout::elementOfRow(g, row);
        if (element->kind == ElementKind::Decoration && r.visibile == std::optional<bool>(false)
            && r.percorsoImmagine.value_or(QString()).isEmpty()) {
            // What the editor shows is what its save writes: the frame and its path together.
            const QString frame = files::joinPath(program_.ProgramFolder, QString::fromLatin1(kHiddenDecorationFrame));
            LoadDecorationPicture(element->number, frame);
            program_.DecorationPicturePaths[size_t(element->number)] = frame;
        }
    }
    table_ = table;
    // A row the user leaves as it is goes back exactly as it was read.
    loadedRows_ = read.rows;
    loadedBaseline_ = LayoutRowsFromElements();
    return load;
}

// ---- saving ----------------------------------------------------------------------------------

std::vector<LayoutRow> LayoutDocument::LayoutRowsFromElements()
{
    screen_.setElementSize({ElementKind::WeatherBox, 0}, kWeatherWidth, kWeatherHeight);
    std::vector<LayoutRow> rows(size_t(program_.generation.layoutRows));
    for (int row = 0; row < program_.generation.layoutRows; ++row) {
        LayoutRow& r = rows[size_t(row)];
        const auto element = settings::layout::elementOfRow(program_.generation, row);
        const int k = element->number;
        switch (element->kind) {
        case ElementKind::CounterNumber:
        case ElementKind::CounterName:
        case ElementKind::OperatorName:
        case ElementKind::CounterState:
        case ElementKind::Title:
        case ElementKind::Subtitle:
        case ElementKind::DateText:
        case ElementKind::ClockText:
        case ElementKind::ScrollingText:
            writeTextFields(r, screen_.elementProps(*element));
            break;
        case ElementKind::OperatorPhoto:
        case ElementKind::SlideshowBox:
        case ElementKind::VideoBox:
        case ElementKind::WeatherBox:
        case ElementKind::NewsVideoBox:
        case ElementKind::YouTubeBox:
            writeBoxFields(r, screen_.elementProps(*element));
            break;
        case ElementKind::NewsBox:
            writeBoxFields(r, screen_.elementProps(*element));
            r.visibile = false;   // the news box is stored hidden whatever the editor shows
            break;
        case ElementKind::BackgroundPicture: r.percorsoImmagine = screen_.backgroundPath(); break;
        case ElementKind::BackgroundColour: r.coloreSfondo = screen_.BackColor(); break;
        case ElementKind::Decoration:
            writeBoxFields(r, screen_.elementProps(*element));
            r.percorsoImmagine = program_.DecorationPicturePaths[size_t(k)];
            r.fontBold = program_.DecorationOrderWords[size_t(k)] == QLatin1String("avanti");
            break;
        }
    }
    return rows;
}

settings::Outcome LayoutDocument::save()
{
    std::vector<LayoutRow> rows = LayoutRowsFromElements();
    if (loadedRows_.size() == rows.size() && loadedBaseline_.size() == rows.size())
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r] == loadedBaseline_[r]) {
                const std::optional<bool> visible = rows[r].visibile;
                rows[r] = loadedRows_[r];
                // The news box is stored hidden, also when its row is otherwise as read.
                const auto element = settings::layout::elementOfRow(program_.generation, int(r));
                if (element && element->kind == ElementKind::NewsBox)
                    rows[r].visibile = visible;
            }
    const settings::Generation& g = program_.generation;
    return settings::writeLayoutTable(program_.settingsFile(), table_, g, rows,
                                      [&g](int row) { return settings::layout::fieldsSaved(g, row); });
}

} // namespace settings_common
