// The layout the editor works on: opening a table, the changes the user makes, the add and park
// rules, and the save.
#include "settings_common/LayoutDocument.h"

#include "platform/files/Paths.h"
#include "settings_common/EditorDesign.h"
#include "settings_common/SettingsProgram.h"

#include <QDir>
#include <QSize>

namespace settings_common {

using settings::LayoutField;
using settings::LayoutFields;
using settings::LayoutRow;
using settings::layout::rowFields;

namespace {

// The frame a decoration stored hidden without a picture of its own shows when the editor brings
// it onto the screen.
const char* const kHiddenDecorationFrame = "\\QV3Decorazioni\\Cornici\\stondata.gif";

// The size an add button gives the element it brings onto the screen (width, height; twips).
QSizeF addedSize(settings::layout::ElementKind kind)
{
    using K = settings::layout::ElementKind;
    // Only the kinds an add button places have a size; any other kind gets a default-constructed
    // QSizeF.
    switch (kind) {
    case K::CounterNumber: return {kNewNumberWidth, kNewNumberHeight};
    case K::CounterName: return {kNewCounterNameWidth, kNewCounterNameHeight};
    case K::OperatorName: return {kNewOperatorWidth, kNewOperatorHeight};
    case K::CounterState: return {kNewStateWidth, kNewStateHeight};
    case K::OperatorPhoto: return {kNewPhotoWidth, kNewPhotoHeight};
    case K::Decoration: return {kNewDecorationWidth, kNewDecorationHeight};
    default: return {};
    }
}

// A row whose Yes/No fields are all False: what the save writes into the fields its kind stores
// False whatever the element shows.
LayoutRow allFalse()
{
    LayoutRow r;
    // Every Yes/No field is set to False explicitly, so copying savedFalse fields from this row
    // writes False rather than whatever a default row holds.
    r.fontBold = r.fontItalic = r.visibile = r.sfondoTestoTrasparente = false;
    return r;
}

} // namespace

// elements_ holds one ElementProps per layout row of the generation. Only the weather box, the
// news box and the background colour get design values; every other row keeps a default
// ElementProps.
LayoutDocument::LayoutDocument(SettingsProgram& program, LayoutView& view)
    : program_(program), generation_(program.generation), view_(view), elements_(size_t(program.generation.layoutRows))
{
    // The design values of the window's controls.
    for (int row = 0; row < generation_.layoutRows; ++row) {
        ElementProps& p = elements_[size_t(row)];
        switch (elementAt(row).kind) {
        case ElementKind::WeatherBox:
            p.Width = kWeatherWidth;
            p.Height = kWeatherHeight;
            break;
        case ElementKind::NewsBox:
            p.Width = 7590;
            p.Height = 1380;
            break;
        case ElementKind::BackgroundColour: p.BackColor = 0; break;
        default: break;
        }
    }
}

int LayoutDocument::rowOf(const Element& element) const
{
    return settings::layout::rowOfElement(generation_, element);
}

LayoutDocument::Element LayoutDocument::elementAt(int row) const
{
    // The optional is dereferenced without a check, so row must be a valid row of this generation.
    return *settings::layout::elementOfRow(generation_, row);
}

bool LayoutDocument::refusesPresses(const Element& element) const
{
    // In the base layout only decorations respond to presses.
    return isBaseLayout() && element.kind != ElementKind::Decoration;
}

QString LayoutDocument::pictureFile(const QString& stored) const
{
    // An empty stored path means no file at all.
    if (stored.isEmpty())
        return {};
    QString p = stored;
    // Slashes are only used to test whether the path is absolute. A relative "Foto\a.jpg" is
    // joined to ProgramFolder as "\Foto\a.jpg", in its stored form.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(p))
        return files::resolveCase(p);
    return files::joinPath(program_.ProgramFolder, QLatin1Char('\\') + stored);
}

// Tells the view what a row's element shows now: everything, or (given what it showed before)
// what changed; a decoration's picture is read again and its order given again only when they
// change.
void LayoutDocument::show(int row, const ElementProps* before)
{
    // With before null every part is shown. With before set, a picture is read again, or an order
    // sent again, only when that value changed.
    const Element e = elementAt(row);
    const ElementProps& p = elements_[size_t(row)];
    switch (e.kind) {
    case ElementKind::BackgroundPicture:
        if (!before || before->Picture != p.Picture) {
            view_.showBackgroundPath(p.Picture);
            view_.showBackgroundPicture(pictureFile(p.Picture));
        }
        break;
    case ElementKind::BackgroundColour:
        if (!before || before->BackColor != p.BackColor)
            view_.showBackColor(p.BackColor);
        break;
    case ElementKind::Decoration:
        view_.showElement(e, p);
        if (!before || before->Picture != p.Picture)
            view_.showDecorationPicture(e.number, pictureFile(p.Picture));
        // FontBold holds a decoration's in-front flag, not a font setting.
        if (!before || before->FontBold != p.FontBold)
            view_.showDecorationOrder(e.number, p.FontBold);
        break;
    default: view_.showElement(e, p); break;
    }
}

// ---- opening ---------------------------------------------------------------------------------

LayoutLoad LayoutDocument::open(const QString& table)
{
    LayoutLoad load;
    // An unknown table is refused before the file is touched, so elements_ and table_ keep the
    // last opened layout.
    if (!settings::layoutTableNames().contains(table)) {
        load.outcome = settings::Outcome::failure(settings::Outcome::Kind::Refused,
                                                  QStringLiteral("Layout sconosciuto: %1").arg(table));
        return load;
    }
    const settings::LayoutTableRead read = settings::readLayoutTable(program_.settingsFile(), table, generation_);
    load.outcome = read.outcome;
    // A failed read returns its outcome with the document unchanged.
    if (!read.ok())
        return load;
    for (int row = 0; row < generation_.layoutRows; ++row) {
        const LayoutRow& r = read.rows[size_t(row)];
        const Element e = elementAt(row);
        const settings::layout::RowFields& fields = rowFields(generation_, e.kind);
        ElementProps& p = elements_[size_t(row)];
        // Only the fields this kind reads are taken from the row.
        for (LayoutField f : fields.read.list())
            readLayoutField(p, r, f);
        // What the editor shows is what its save writes: the frame and its path together.
        if (e.kind == ElementKind::Decoration && r.visibile == std::optional<bool>(false) && p.Picture.isEmpty())
            p.Picture = files::joinPath(program_.ProgramFolder, QString::fromLatin1(kHiddenDecorationFrame));
        // A null before tells show to send everything for this row.
        show(row, nullptr);
        // Only a Null the format gives no value for is a missing value.
        if (!r.nulls(fields.read - fields.readWhenNull).isEmpty())
            load.rowsWithNulls.push_back(row);
    }
    // table_ changes only after a full read, so save writes to the last table that opened
    // successfully.
    table_ = table;
    // A row the user leaves as it is goes back exactly as it was read.
    rowsRead_ = read.rows;
    // This snapshot goes through rowsFromElements, the same path save uses, so an untouched row
    // compares equal at save time. The call also puts the weather box back to its fixed size if it
    // differs.
    rowsAsOpened_ = rowsFromElements();
    return load;
}

// ---- the elements ----------------------------------------------------------------------------

const ElementProps& LayoutDocument::props(const Element& element) const
{
    // An element without a row reads as a shared default, and setProps ignores it.
    static const ElementProps none;
    const int row = rowOf(element);
    return row < 0 ? none : elements_[size_t(row)];
}

void LayoutDocument::setProps(const Element& element, const ElementProps& props)
{
    const int row = rowOf(element);
    if (row < 0)
        return;
    // The copy of the old values lets show send only what changed.
    const ElementProps before = elements_[size_t(row)];
    elements_[size_t(row)] = props;
    show(row, &before);
}

void LayoutDocument::place(const Element& element, float left, float top, float width, float height)
{
    // Only position and size change; every other property is kept.
    ElementProps p = props(element);
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
    setProps(element, p);
}

std::optional<LayoutDocument::Element> LayoutDocument::addFirstHidden(ElementKind kind)
{
    const QSizeF size = addedSize(kind);
    // Numbers start at 1 and the first hidden one is used. For example, with decorations 1 and 2
    // visible and 3 hidden, 3 goes to 0,0 with the added size.
    for (int n = 1;; ++n) {
        const Element e{kind, n};
        const int row = rowOf(e);
        // The numbers ran past the kind's rows, so every element of this kind is already visible.
        if (row < 0)
            return std::nullopt;
        ElementProps p = elements_[size_t(row)];
        if (p.Visible)
            continue;
        p.Top = 0;
        p.Left = 0;
        p.Visible = true;
        p.Height = float(size.height());
        p.Width = float(size.width());
        setProps(e, p);
        return e;
    }
}

bool LayoutDocument::addSingle(const Element& element)
{
    // The result is false when the element has no row or is already visible. Unlike
    // addFirstHidden, putOnScreen keeps the stored size.
    if (rowOf(element) < 0 || props(element).Visible)
        return false;
    putOnScreen(element);
    return true;
}

void LayoutDocument::putOnScreen(const Element& element)
{
    ElementProps p = props(element);
    p.Top = 0;
    p.Left = 0;
    p.Visible = true;
    setProps(element, p);
}

void LayoutDocument::park(const Element& element, float top)
{
    ElementProps p = props(element);
    // A parked element is hidden at left 0 and the given top; deleteTop supplies that top for each
    // kind.
    p.Top = top;
    p.Left = 0;
    p.Visible = false;
    setProps(element, p);
}

float LayoutDocument::deleteTop(ElementKind kind)
{
    // Counter elements, operator elements and decorations park at kParkedCounterTop; every other
    // kind parks at kParkedOtherTop.
    switch (kind) {
    case ElementKind::CounterNumber:
    case ElementKind::CounterName:
    case ElementKind::OperatorName:
    case ElementKind::CounterState:
    case ElementKind::OperatorPhoto:
    case ElementKind::Decoration:
        return kParkedCounterTop;
    default:
        return kParkedOtherTop;
    }
}

// ---- the screen and the decorations ----------------------------------------------------------

uint32_t LayoutDocument::BackColor() const
{
    return props({ElementKind::BackgroundColour}).BackColor;
}

void LayoutDocument::setBackColor(uint32_t bgr)
{
    ElementProps p = props({ElementKind::BackgroundColour});
    p.BackColor = bgr;
    setProps({ElementKind::BackgroundColour}, p);
}

QString LayoutDocument::backgroundPath() const
{
    return props({ElementKind::BackgroundPicture}).Picture;
}

QString LayoutDocument::DecorationPicturePath(int n) const
{
    return props({ElementKind::Decoration, n}).Picture;
}

QString LayoutDocument::DecorationOrderWord(int n) const
{
    // A true in-front flag reads "avanti", false reads "dietro".
    return props({ElementKind::Decoration, n}).FontBold ? QStringLiteral("avanti") : QStringLiteral("dietro");
}

bool LayoutDocument::setBackgroundPicture(const QString& path)
{
    // Only the view changes here, and the result is what the view reports. The stored path that
    // save writes is set by setBackgroundPathCaption.
    if (path.isEmpty())
        return view_.showBackgroundPicture({});
    return view_.showBackgroundPicture(files::resolveCase(path));
}

void LayoutDocument::setBackgroundPathCaption(const QString& path)
{
    const int row = rowOf({ElementKind::BackgroundPicture});
    // The path is stored for the save and captioned, without reading the picture.
    elements_[size_t(row)].Picture = path;
    view_.showBackgroundPath(path);
}

QString LayoutDocument::backgroundPathCaption() const
{
    return backgroundPath();
}

bool LayoutDocument::setDecorationPicture(int n, const QString& path)
{
    const int row = rowOf({ElementKind::Decoration, n});
    if (row < 0)
        return false;
    // The path is stored even when the view fails to show it. An empty path always counts as
    // success.
    elements_[size_t(row)].Picture = path;
    return view_.showDecorationPicture(n, pictureFile(path)) || path.isEmpty();
}

void LayoutDocument::setDecorationInFront(int n, bool inFront)
{
    const int row = rowOf({ElementKind::Decoration, n});
    if (row < 0)
        return;
    elements_[size_t(row)].FontBold = inFront;
    view_.showDecorationOrder(n, inFront);
}

QSize LayoutDocument::newsVideoBoxSize() const
{
    const Element box{ElementKind::NewsVideoBox};
    // When the generation has no news video box row, the size is empty.
    if (rowOf(box) < 0)
        return {};
    // The float twips are truncated to int.
    return QSize(int(props(box).Width), int(props(box).Height));
}

void LayoutDocument::setNewsVideoBoxSize(int widthTwips, int heightTwips)
{
    const Element box{ElementKind::NewsVideoBox};
    if (rowOf(box) < 0)
        return;
    ElementProps p = props(box);
    p.Width = float(widthTwips);
    p.Height = float(heightTwips);
    setProps(box, p);
}

// ---- saving ----------------------------------------------------------------------------------

std::vector<LayoutRow> LayoutDocument::rowsFromElements()
{
    // The weather box is forced back to its fixed size before every conversion, through setProps
    // so the view follows.
    const Element weather{ElementKind::WeatherBox};
    ElementProps w = props(weather);
    if (w.Width != kWeatherWidth || w.Height != kWeatherHeight) {
        w.Width = kWeatherWidth;
        w.Height = kWeatherHeight;
        setProps(weather, w);
    }
    static const LayoutRow kFalse = allFalse();
    std::vector<LayoutRow> rows;
    rows.reserve(elements_.size());
    for (int row = 0; row < generation_.layoutRows; ++row) {
        const settings::layout::RowFields& fields = rowFields(generation_, elementAt(row).kind);
        // Only the fields this kind saves come from the element, then its savedFalse fields are
        // forced to False.
        LayoutRow r = layoutRowOf(elements_[size_t(row)], fields.saved);
        r.copyFrom(kFalse, fields.savedFalse);
        rows.push_back(r);
    }
    return rows;
}

settings::Outcome LayoutDocument::save()
{
    static const LayoutRow kFalse = allFalse();
    std::vector<LayoutRow> rows = rowsFromElements();
    // Rows are restored only when both snapshots have the same number of rows as this conversion.
    if (rowsRead_.size() == rows.size() && rowsAsOpened_.size() == rows.size())
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r] == rowsAsOpened_[r]) {
                rows[r] = rowsRead_[r];
                rows[r].copyFrom(kFalse, rowFields(generation_, elementAt(int(r)).kind).savedFalse);
            }
    const settings::Generation& g = generation_;
    // The table opened last is written, and fieldsSaved gives the fields to write for each row.
    return settings::writeLayoutTable(program_.settingsFile(), table_, g, rows, [&g](int row) {
        return settings::layout::fieldsSaved(g, row);
    });
}

} // namespace settings_common
