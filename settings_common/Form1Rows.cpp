// The editor window and the settings database: the first activation's place and TV-news page, the
// rows of a layout applied to the elements, and the two saves (the layout table, the position).
#include "settings_common/Form1.h"

#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"
#include "settings_data/Configurazione.h"
#include "settings_data/LayoutMap.h"
#include "settings_data/LayoutRow.h"
#include "platform/ui/Pictures.h"

#include <QDir>
#include <QLabel>

namespace settings_common {

using settings::LayoutRow;
using settings::layout::ElementKind;

namespace {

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

// ---- first activation ------------------------------------------------------------------------

void Form1::Form_Activate()
{
    if (FirstActivationDone)
        return;
    // The display's place; a missing record or a Null place puts the window at 0, 0.
    const settings::ConfigurazioneRead config = settings::readConfigurazione(program.settingsFile());
    MoveTwips(config.values.misuraFormLeft.value_or(0), config.values.misuraFormTop.value_or(0));
    if (design.secondSettingsFile) {
        program.TgPageAddress.clear();
        try {
            auto db = dao::Database::open(program.secondSettingsFile());
            auto rs = db->openRecordset(QStringLiteral("TG"));
            if (!rs->eof())
                program.TgPageAddress = rs->text(QStringLiteral("percorsourl"));
        } catch (const dao::Error&) {
            // No TV-news page to show: the preview opens on an empty address.
        }
    }
    FirstActivationDone = true;
    SavedCaption = windowTitle();
}

// ---- applying rows ---------------------------------------------------------------------------

bool Form1::LoadDecorationPicture(int n, const QString& path)
{
    if (n < 1 || n > kDecorations || !Image1[n])
        return false;
    const QPixmap p = QPixmap::fromImage(ui::readPicture(pictureFile(program.ProgramFolder, path)));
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
    raiseFloating();
}

void Form1::ApplyLayoutRow(int row, const LayoutRow& r)
{
    const auto element = settings::layout::elementOfRow(program.generation, row);
    if (!element)
        return;
    const int k = element->number;
    auto apply = [](EditorElement* e, auto&& read) {
        ElementProps p = e->props();
        read(p);
        e->setProps(p);
    };
    switch (element->kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState: {
        const int j = int(element->kind) - int(ElementKind::CounterNumber);
        apply(Text1[size_t(kTextsPerCounter * (k - 1) + j)], [&](ElementProps& p) { readTextFields(p, r); });
        break;
    }
    case ElementKind::OperatorPhoto:
        apply(Command2[size_t(k - 1)], [&](ElementProps& p) { readBoxFields(p, r, true); });
        break;
    case ElementKind::Title:
    case ElementKind::Subtitle:
    case ElementKind::DateText:
    case ElementKind::ClockText:
        apply(Text9[size_t(int(element->kind) - int(ElementKind::Title))],
              [&](ElementProps& p) { readTextFields(p, r); });
        break;
    case ElementKind::ScrollingText:
        apply(Text2, [&](ElementProps& p) { readTextFields(p, r); });
        break;
    case ElementKind::SlideshowBox: apply(IM1, [&](ElementProps& p) { readBoxFields(p, r, true); }); break;
    case ElementKind::VideoBox: apply(MP1, [&](ElementProps& p) { readBoxFields(p, r, true); }); break;
    case ElementKind::WeatherBox: apply(wb1, [&](ElementProps& p) { readBoxFields(p, r, false); }); break;
    case ElementKind::NewsVideoBox: apply(WB2, [&](ElementProps& p) { readBoxFields(p, r, true); }); break;
    case ElementKind::NewsBox: apply(LeNews, [&](ElementProps& p) { readBoxFields(p, r, false); }); break;
    case ElementKind::YouTubeBox: apply(YT, [&](ElementProps& p) { readBoxFields(p, r, true); }); break;
    case ElementKind::BackgroundPicture: {
        const QString path = r.percorsoImmagine.value_or(QString());
        Label2->setText(path);
        setPicture(QPixmap::fromImage(ui::readPicture(pictureFile(program.ProgramFolder, path))));
        break;
    }
    case ElementKind::BackgroundColour:
        setBackColor(r.coloreSfondo.value_or(0));
        break;
    case ElementKind::Decoration: {
        apply(Image1[size_t(k)], [&](ElementProps& p) { readBoxFields(p, r, true); });
        const QString path = r.percorsoImmagine.value_or(QString());
        program.DecorationPicturePaths[size_t(k)] = path;
        if (!path.isEmpty())
            LoadDecorationPicture(k, path);
        const bool front = LayoutRow::isSet(r.fontBold);
        SetDecorationOrder(k, front);
        program.DecorationOrderWords[size_t(k)] = front ? QStringLiteral("avanti") : QStringLiteral("dietro");
        break;
    }
    }
}

settings::Outcome Form1::ApplyLayoutTable(const QString& table)
{
    const settings::LayoutTableRead read = settings::readLayoutTable(program.settingsFile(), table, program.generation);
    if (!read.ok())
        return read.outcome;
    for (int row = 0; row < int(read.rows.size()); ++row)
        ApplyLayoutRow(row, read.rows[size_t(row)]);
    Tag = table;
    return {};
}

// ---- saving ----------------------------------------------------------------------------------

std::vector<LayoutRow> Form1::LayoutRowsFromElements()
{
    wb1->setSize(kWeatherWidth, kWeatherHeight);
    std::vector<LayoutRow> rows(size_t(program.generation.layoutRows));
    for (int row = 0; row < program.generation.layoutRows; ++row) {
        LayoutRow& r = rows[size_t(row)];
        const auto element = settings::layout::elementOfRow(program.generation, row);
        const int k = element->number;
        switch (element->kind) {
        case ElementKind::CounterNumber:
        case ElementKind::CounterName:
        case ElementKind::OperatorName:
        case ElementKind::CounterState:
            writeTextFields(r, Text1[size_t(kTextsPerCounter * (k - 1)
                                            + int(element->kind) - int(ElementKind::CounterNumber))]->props());
            break;
        case ElementKind::OperatorPhoto: writeBoxFields(r, Command2[size_t(k - 1)]->props()); break;
        case ElementKind::Title:
        case ElementKind::Subtitle:
        case ElementKind::DateText:
        case ElementKind::ClockText:
            writeTextFields(r, Text9[size_t(int(element->kind) - int(ElementKind::Title))]->props());
            break;
        case ElementKind::ScrollingText: writeTextFields(r, Text2->props()); break;
        case ElementKind::SlideshowBox: writeBoxFields(r, IM1->props()); break;
        case ElementKind::VideoBox: writeBoxFields(r, MP1->props()); break;
        case ElementKind::WeatherBox: writeBoxFields(r, wb1->props()); break;
        case ElementKind::NewsVideoBox: writeBoxFields(r, WB2->props()); break;
        case ElementKind::YouTubeBox: writeBoxFields(r, YT->props()); break;
        case ElementKind::NewsBox:
            writeBoxFields(r, LeNews->props());
            r.visibile = false;   // the news box is stored hidden whatever the editor shows
            break;
        case ElementKind::BackgroundPicture: r.percorsoImmagine = Label2->text(); break;
        case ElementKind::BackgroundColour: r.coloreSfondo = BackColor(); break;
        case ElementKind::Decoration:
            writeBoxFields(r, Image1[size_t(k)]->props());
            r.percorsoImmagine = program.DecorationPicturePaths[size_t(k)];
            r.fontBold = program.DecorationOrderWords[size_t(k)] == QLatin1String("avanti");
            break;
        }
    }
    return rows;
}

void Form1::SaveLayoutRows()
{
    std::vector<LayoutRow> rows = LayoutRowsFromElements();
    if (LoadedRows.size() == rows.size() && LoadedBaseline.size() == rows.size())
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r] == LoadedBaseline[r]) {
                const std::optional<bool> visible = rows[r].visibile;
                rows[r] = LoadedRows[r];
                // The news box is stored hidden, also when its row is otherwise as read.
                const auto element = settings::layout::elementOfRow(program.generation, int(r));
                if (element && element->kind == ElementKind::NewsBox)
                    rows[r].visibile = visible;
            }
    const settings::Generation& g = program.generation;
    const settings::Outcome outcome = settings::writeLayoutTable(
        program.settingsFile(), Tag, g, rows, [&g](int row) { return settings::layout::fieldsSaved(g, row); });
    if (outcome.ok())
        showMessage(program, {QStringLiteral("Memorizzazione effettuata !")}, false, this);
    else
        showMessage(program, {QStringLiteral("Layout non salvato !"), outcome.text}, false, this);
}

void Form1::StoreWindowPosition()
{
    const settings::Outcome outcome = settings::saveConfigFields(
        program.settingsFile(), {{settings::ConfigField::MisuraFormLeft, float(leftTwips_)},
                                 {settings::ConfigField::MisuraFormTop, float(topTwips_)}});
    if (!outcome.ok())
        showMessage(program, {QStringLiteral("Posizione non salvata !"), outcome.text}, false, this);
}

} // namespace settings_common
