#include "shared_windows/MsgForm.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

QString msgFormConfirmCaption(MsgFormOwner owner)
{
    return owner == MsgFormOwner::Settings ? QStringLiteral("&Conferma") : QStringLiteral(" &Conferma");
}

MsgForm::MsgForm(QWidget* parent, const settings::Generation& generation, MsgFormOwner owner)
    : QDialog(parent, generation.messageLook == settings::MessageLook::WhiteWithPicture
                          ? Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::MSWindowsFixedSizeDialogHint
                          : Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("MsgForm"));
    setModal(true);
    setAutoFillBackground(true);
    if (generation.messageLook == settings::MessageLook::WhiteWithPicture)
        buildWhiteWithPicture(generation, msgFormConfirmCaption(owner));
    else
        buildBlackBorderless(generation, msgFormConfirmCaption(owner));
    for (int i = 0; i < 2; ++i)
        connect(PB1[i], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });

    ui::centreOnScreen(this);
}

void MsgForm::buildBlackBorderless(const settings::Generation& generation, const QString& confirm)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    ui::setFixedClientSize(this, 8370, 5415);

    // The picture is light behind the heading and the rule, dark behind the white lines.
    Picture = ui::label(this, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(QPixmap(QStringLiteral(":/windows/msgform.png")));
    Picture->setScaledContents(true);

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QString::fromUtf8(generation.messageHeading));
    ui::place(Label1, 4800, 360, 3255, 315);
    Label1->setFont(ui::designFont(8.25, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));

    Line1 = new QFrame(this);
    ui::name(Line1, QStringLiteral("Line1"));
    ui::place(Line1, 4320, 660, 8100 - 4320, 15);
    Line1->setStyleSheet(QStringLiteral("background: #C0C0C0;"));

    const int tops[5] = {3120, 3420, 3720, 4035, 4335};
    // The lines show the message as it is written: a folder named "<b>Nord</b>" or "a<br>b" is text.
    for (int i = 0; i < 5; ++i) {
        QLabel* l = ui::label(this, QStringLiteral("Label2"), i, QStringLiteral("Label2"));
        ui::place(l, 660, tops[i], i < 3 ? 7320 : 6855, 255);
        l->setFont(ui::designFont(9.75));
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        Label2[i] = l;
    }

    PB1[0] = new QPushButton(QStringLiteral("C&hiudi"), this);
    ui::name(PB1[0], QStringLiteral("PB1"), 0);
    ui::place(PB1[0], 6960, 4680, 1095, 480);
    PB1[1] = new QPushButton(confirm, this);
    ui::name(PB1[1], QStringLiteral("PB1"), 1);
    ui::place(PB1[1], 5520, 4680, 1455, 480);
    PB1[1]->setVisible(false);
}

void MsgForm::buildWhiteWithPicture(const settings::Generation& generation, const QString& confirm)
{
    // A white dialog titled with one blank, no close box: only its buttons close it. The
    // photograph fills the left part; heading and the two lines stand in the right half.
    setWindowTitle(QStringLiteral(" "));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    ui::setFixedOuterSize(this, 8370, 5025);
    const int clientHeight = int(ui::toTwips(height()));

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QString::fromUtf8(generation.messageHeading));
    ui::place(Label1, 3720, 240, 4440, 315);
    Label1->setFont(ui::designFont(8.25, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: #2E4A6B; background: transparent;"));

    Line1 = new QFrame(this);
    ui::name(Line1, QStringLiteral("Line1"));
    ui::place(Line1, 3720, 600, 4440, 15);
    Line1->setStyleSheet(QStringLiteral("background: #C7D8ED;"));

    const int tops[2] = {1320, 2040};
    for (int i = 0; i < 2; ++i) {
        QLabel* l = ui::label(this, QStringLiteral("Label2"), i, QStringLiteral("Label2"));
        ui::place(l, 3840, tops[i], 4320, 615);
        l->setFont(ui::designFont(9.75, i == 0));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setStyleSheet(QStringLiteral("color: #1E1E1E; background: transparent;"));
        Label2[i] = l;
    }

    const int buttonsTop = clientHeight - 480 - 240;
    PB1[0] = new QPushButton(QStringLiteral("C&hiudi"), this);
    ui::name(PB1[0], QStringLiteral("PB1"), 0);
    ui::place(PB1[0], 6960, buttonsTop, 1095, 480);
    PB1[1] = new QPushButton(confirm, this);
    ui::name(PB1[1], QStringLiteral("PB1"), 1);
    ui::place(PB1[1], 5520, buttonsTop, 1455, 480);
    PB1[1]->setVisible(false);

    // Made last so that the texts come first in the window's order, as in the other look (it
    // shares no place with them).
    Picture = ui::label(this, QStringLiteral("Picture"));
    ui::place(Picture, 0, 0, 3480, clientHeight);
    Picture->setPixmap(messagePhotograph(Picture->size()));
}

void MsgForm::Form_Activate()
{
    for (QLabel* l : Label2)
        if (l && l->text() == QLatin1String("Label2"))
            l->hide();
}

void MsgForm::PB1_Click(int index)
{
    answer_ = index == 1 ? kAnswerConfirm : kAnswerClose;
    if (index == 1)
        accept();
    else
        reject();
}

void MsgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

bool MsgForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

// ---- lines that fit their labels ------------------------------------------------------------

namespace {

// The text fits the label as the label draws it: one line within its width, or wrapped lines
// within its box.
bool msgLineFits(const QLabel* label, const QString& text)
{
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    if (!label->wordWrap())
        return fm.horizontalAdvance(text) <= box.width();
    // Drawn as QLabel draws plain text: wrapped at word boundaries, a word longer than the box
    // runs past its edge.
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), INT_MAX / 4),
                                       int(label->alignment()) | Qt::TextWordWrap, text);
    return need.width() <= box.width() && need.height() <= box.height();
}

const QChar kEllipsis(0x2026);

// A path begins with a separator, or with a drive and a separator ("C:\", "C:/").
bool startsPath(const QString& line, qsizetype at)
{
    if (at >= line.size())
        return false;
    if (line[at] == u'/' || line[at] == u'\\')
        return true;
    return at + 2 < line.size() && line[at].unicode() < 128 && line[at].isLetter() && line[at + 1] == u':'
        && (line[at + 2] == u'/' || line[at + 2] == u'\\');
}

// What may stand before a path: the line's start, a blank, a colon or an opening parenthesis.
bool beforePath(const QString& line, qsizetype at)
{
    return at == 0 || line[at - 1].isSpace() || line[at - 1] == u':' || line[at - 1] == u'(';
}

// A quote at `at` closes a phrase: the line ends after it, or marks that end a phrase (':' ','
// '.' ';' ')' '!' '?') follow it up to a blank or the line's end. A quote inside a folder's name
// (L'Aquila, Sant'Anna) is followed by a letter and closes nothing.
bool closesPhrase(const QString& line, qsizetype at)
{
    static const QString marks = QStringLiteral(":,.;)!?");
    qsizetype after = at + 1;
    if (after >= line.size())
        return true;
    if (!marks.contains(line[after]))
        return false;
    while (after < line.size() && marks.contains(line[after]))
        ++after;
    return after >= line.size() || line[after].isSpace();
}

struct Span {
    qsizetype from = -1;
    qsizetype length = 0;
};

// Where a path stands in a line. Quoted ('/a/b/QV2.mdb', "C:\Quevora"), as the database layer
// writes the files it names: from the quote before it to the same quote where the phrase goes on
// (': il file è bloccato...', "'." at the line's end). The quote that ends the path is the last of
// the line that does, so that a folder's name may hold quotes, even one followed by a mark
// ("Archivio 'vecchio': copia"). Unquoted, a path runs from its first separator to the line's end
// (a line that is a folder, "Impossibile scrivere il file: /a/b"). No path: from < 0.
Span pathSpan(const QString& line)
{
    for (qsizetype open = 0; open + 1 < line.size(); ++open) {
        const QChar quote = line[open];
        if ((quote != u'\'' && quote != u'"') || !beforePath(line, open) || !startsPath(line, open + 1))
            continue;
        qsizetype close = -1;
        for (qsizetype at = line.size() - 1; at > open + 1 && close < 0; --at)
            if (line[at] == quote && closesPhrase(line, at))
                close = at;
        // A quote followed by a blank ("'/a/b.rpt' non è leggibile") when no mark follows one.
        for (qsizetype at = line.size() - 2; at > open + 1 && close < 0; --at)
            if (line[at] == quote && line[at + 1].isSpace())
                close = at;
        if (close < 0)   // not closed: the path runs to the line's end
            close = line.size();
        return {open + 1, close - open - 1};
    }
    for (qsizetype at = 0; at < line.size(); ++at)
        if (beforePath(line, at) && startsPath(line, at))
            return {at, line.size() - at};
    return {};
}

// Where the file's name begins in a path: at the separator before its last name (a separator
// ending the path belongs to that name). A path written the Windows way parts at "\" too; one that
// begins with "/" only at "/", since "\" may stand in a folder's name there. 0 when the path has
// no folders.
qsizetype nameStart(const QString& path)
{
    const bool windows = !path.startsWith(u'/');
    auto separator = [&](QChar c) { return c == u'/' || (windows && c == u'\\'); };
    qsizetype end = path.size();
    while (end > 1 && separator(path[end - 1]))
        --end;
    for (qsizetype at = end - 1; at > 0; --at)
        if (separator(path[at]))
            return at;
    return 0;
}

// One way of writing a line: its text, and the stretch of it never parted between two labels
// (the path with what clings to it: the quotes, the colon after it).
struct Writing {
    QString text;
    qsizetype keepFrom = 0;
    qsizetype keepTo = 0;
};

using Labels = std::vector<const QLabel*>;

// The writing parted at blanks over at most `count` labels from `first` on, each part the longest
// its label holds; nothing when the writing needs more labels, or a part no label holds. With
// `breakAfterKept` the words after the kept stretch begin a label of their own.
std::optional<QStringList> spread(const Labels& labels, size_t first, int count, const Writing& w,
                                  bool breakAfterKept = false)
{
    const QString& t = w.text;
    QStringList parts;
    qsizetype at = 0;
    do {
        if (parts.size() == count)
            return std::nullopt;
        const QLabel* label = labels[first + size_t(parts.size())];
        std::vector<qsizetype> ends;   // where this part may end
        const qsizetype last = breakAfterKept && at < w.keepTo ? w.keepTo : t.size();
        for (qsizetype k = at + 1; k < last; ++k)
            if (t[k] == u' ' && t[k - 1] != u' ' && !(k > w.keepFrom && k < w.keepTo))
                ends.push_back(k);
        ends.push_back(last);
        // A longer part never fits where a shorter one does not.
        qsizetype lo = 0, hi = qsizetype(ends.size()) - 1, best = -1;
        while (lo <= hi) {
            const qsizetype mid = (lo + hi) / 2;
            if (msgLineFits(label, t.mid(at, ends[size_t(mid)] - at))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best < 0)
            return std::nullopt;
        const qsizetype end = ends[size_t(best)];
        parts << t.mid(at, end - at);
        at = end;
        while (at < t.size() && t[at] == u' ')
            ++at;
    } while (at < t.size());
    return parts;
}

// The text cut at its end to what the label holds, marked by an ellipsis.
QString cutToFit(const QLabel* label, const QString& text)
{
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (msgLineFits(label, text.left(mid) + kEllipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + kEllipsis;
}

// How a line was shown, from best to worst: whole, or its path's folders shortened in their
// middle; then the words before the path shortened too; then the file's name; then the end of the
// line cut.
enum Loss { FoldersShortened = 0, HeadShortened = 1, NameShortened = 2, EndCut = 3 };

struct Laid {
    QStringList parts;
    int loss = FoldersShortened;
    qint64 foldersLost = 0;   // pixels of the folders left out
};

// The widest writing, among `n + 1` ever narrower ones (0 the widest), that spreads over the labels:
// which one, and its parts. The words after the path begin a label of their own when that takes
// no more labels: the shortened path then ends its line rather than one of those words.
std::optional<std::pair<qsizetype, QStringList>> widest(const Labels& labels, size_t first, int count, qsizetype n,
                                                        const std::function<Writing(qsizetype)>& writing)
{
    qsizetype lo = 0, hi = n;
    std::optional<std::pair<qsizetype, QStringList>> found;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (const auto parts = spread(labels, first, count, writing(mid))) {
            found = std::make_pair(mid, *parts);
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    if (found) {
        const auto clean = spread(labels, first, count, writing(found->first), true);
        if (clean && clean->size() <= found->second.size())
            found->second = *clean;
    }
    return found;
}

// One line over at most `count` labels from `first` on, as whole as they let it be. A path gives
// way before any word: its folders shorten in their middle, keeping its start and the file's name;
// only when even "…" in place of every folder leaves too little room do the words before it, and
// then the name, give way; the words after it (why the file cannot be used) go last.
Laid layLine(const Labels& labels, size_t first, int count, const QString& line)
{
    const Span span = pathSpan(line);
    if (span.from < 0) {
        if (const auto parts = spread(labels, first, count, {line, 0, 0}))
            return {*parts};
    } else {
        const QString head = line.left(span.from);
        const QString path = line.mid(span.from, span.length);
        const QString tail = line.mid(span.from + span.length);
        const qsizetype headWord = head.lastIndexOf(u' ') + 1;   // the path's word starts here
        const qsizetype tailBlank = tail.indexOf(u' ');
        const qsizetype tailWord = tailBlank < 0 ? tail.size() : tailBlank;   // ... and ends there
        const qsizetype nameAt = nameStart(path);
        const QString folders = path.left(nameAt);
        const QString name = path.mid(nameAt);
        const QFontMetrics fm(labels[first]->font());
        const int full = fm.horizontalAdvance(folders);

        auto withFolders = [&](const QString& shown) {
            return Writing{head + shown + name + tail, headWord, head.size() + shown.size() + name.size() + tailWord};
        };
        // Folders, from all of them to "…" (pixels left out: steps of one pixel).
        const auto byFolders = widest(labels, first, count, full, [&](qsizetype lost) {
            if (lost == 0)
                return withFolders(folders);
            const QString shown = fm.elidedText(folders, Qt::ElideMiddle, int(full - lost));
            return withFolders(shown.isEmpty() || shown == kEllipsis ? QString(kEllipsis) : shown);
        });
        if (byFolders)
            return {byFolders->second, FoldersShortened, byFolders->first};
        // The words before the path, from their end.
        const auto byHead = widest(labels, first, count, head.size(), [&](qsizetype lost) {
            const QString kept = head.left(head.size() - lost);
            const qsizetype word = kept.lastIndexOf(u' ') + 1;
            return Writing{kept + kEllipsis + name + tail, word, kept.size() + 1 + name.size() + tailWord};
        });
        if (byHead)
            return {byHead->second, HeadShortened, full};
        // The file's name, from its start.
        const auto byName = widest(labels, first, count, name.size(), [&](qsizetype lost) {
            return Writing{kEllipsis + name.mid(lost) + tail, 0, 1 + name.size() - lost + tailWord};
        });
        if (byName)
            return {byName->second, NameShortened, full};
    }
    // The last way out: parted at blanks while labels are left, the rest cut at the end of the last
    // one. With a path, what is cut is "…", the file's name and the words after it.
    Laid cut{{}, EndCut, 0};
    QString rest = line;
    if (span.from >= 0) {
        const QString path = line.mid(span.from, span.length);
        rest = kEllipsis + path.mid(nameStart(path)) + line.mid(span.from + span.length);
    }
    for (int k = 0;; ++k) {
        const QLabel* label = labels[first + size_t(k)];
        if (msgLineFits(label, rest)) {
            cut.parts << rest;
            return cut;
        }
        qsizetype end = -1;
        if (k + 1 < count) {
            for (qsizetype b = rest.indexOf(u' '); b > 0; b = rest.indexOf(u' ', b + 1)) {
                if (!msgLineFits(label, rest.left(b)))
                    break;
                end = b;
            }
        }
        if (end <= 0) {
            cut.parts << cutToFit(label, rest);
            return cut;
        }
        cut.parts << rest.left(end);
        while (end < rest.size() && rest[end] == u' ')
            ++end;
        rest = rest.mid(end);
    }
}

// A way of showing every line, and what it loses.
struct Plan {
    QStringList shown;
    int loss = 0;          // the lines' losses added up
    qint64 foldersLost = 0;
    int labels = 0;
    bool betterThan(const Plan& o) const
    {
        return std::tie(loss, foldersLost, labels) < std::tie(o.loss, o.foldersLost, o.labels);
    }
};

// The lines as the labels can show them whole: a line in one label, or, when it does not fit one,
// over as many as the lines after it leave free, its path shortened only as much as it must. Of
// every way of sharing the free labels among the lines, the one that loses least: no word and no
// file's name first, then the fewest folders, then the fewest labels.
QStringList fitMsgLines(const Labels& labels, const QStringList& given)
{
    const QStringList lines = given.mid(0, qsizetype(labels.size()));
    std::map<std::pair<qsizetype, size_t>, Plan> known;
    std::function<Plan(qsizetype, size_t)> best = [&](qsizetype i, size_t first) {
        if (i == lines.size())
            return Plan{};
        if (const auto found = known.find({i, first}); found != known.end())
            return found->second;
        const QString& line = lines[i];
        // Each later line keeps a label of its own.
        const int room = int(labels.size() - first) - int(lines.size() - i - 1);
        const int most = msgLineFits(labels[first], line) ? 1 : room;
        Plan chosen;
        for (int count = 1; count <= most; ++count) {
            const Laid laid = layLine(labels, first, count, line);
            Plan plan = best(i + 1, first + size_t(laid.parts.size()));
            plan.shown = laid.parts + plan.shown;
            plan.loss += laid.loss;
            plan.foldersLost += laid.foldersLost;
            plan.labels += int(laid.parts.size());
            if (count == 1 || plan.betterThan(chosen))
                chosen = plan;
            if (laid.loss == FoldersShortened && laid.foldersLost == 0)
                break;   // whole: more labels show nothing more
        }
        known[{i, first}] = chosen;
        return chosen;
    };
    return best(0, 0).shown;
}

} // namespace

void MsgForm::fill(const QStringList& lines)
{
    std::vector<const QLabel*> boxes;
    for (QLabel* l : Label2)
        if (l)
            boxes.push_back(l);
    const QStringList shown = fitMsgLines(boxes, lines);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        Label2[size_t(i)]->setText(shown[i]);
        // A line shortened or carried on keeps the whole message under the pointer.
        if (!lines.contains(shown[i]))
            ui::setPlainToolTip(Label2[size_t(i)], lines.join(QLatin1Char('\n')));
    }
}

int showMsgForm(ui::Dialogs& dialogs, const QStringList& lines, bool confirm, QWidget* parent,
                const settings::Generation& generation, MsgFormOwner owner)
{
    MsgForm form(parent, generation, owner);
    form.fill(lines.mid(0, generation.messageLines));
    if (confirm)
        form.PB1[1]->setVisible(true);
    dialogs.execModal(&form);   // a window closed without a button keeps "C&hiudi"
    return form.answer();
}

QPixmap messagePhotograph(const QSize& size)
{
    // A waiting room seen from the side: a wall with the call screen, a counter, a row of chairs.
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pm.width(), h = pm.height();

    QLinearGradient wall(0, 0, 0, h * 0.7);
    wall.setColorAt(0.0, QColor(0xDC, 0xE7, 0xF2));
    wall.setColorAt(1.0, QColor(0xF4, 0xF1, 0xEA));
    p.fillRect(QRectF(0, 0, w, h * 0.7), wall);
    QLinearGradient floor(0, h * 0.7, 0, h);
    floor.setColorAt(0.0, QColor(0xB8, 0x9B, 0x78));
    floor.setColorAt(1.0, QColor(0x8A, 0x6E, 0x50));
    p.fillRect(QRectF(0, h * 0.7, w, h * 0.3), floor);

    // A window with daylight.
    const QRectF window(w * 0.08, h * 0.08, w * 0.34, h * 0.3);
    QLinearGradient sky(window.topLeft(), window.bottomLeft());
    sky.setColorAt(0.0, QColor(0x7F, 0xB8, 0xE8));
    sky.setColorAt(1.0, QColor(0xD6, 0xEC, 0xFA));
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), w * 0.012));
    p.setBrush(sky);
    p.drawRect(window);
    p.drawLine(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()));

    // The call screen on the wall, showing a number.
    const QRectF screen(w * 0.52, h * 0.1, w * 0.4, h * 0.22);
    p.setPen(QPen(QColor(0x20, 0x20, 0x24), w * 0.014));
    p.setBrush(QColor(0x0C, 0x2C, 0x5E));
    p.drawRoundedRect(screen, w * 0.01, w * 0.01);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(screen.height() * 0.55));
    p.setFont(f);
    p.setPen(QColor(0xFF, 0xC8, 0x3C));
    p.drawText(screen, Qt::AlignCenter, QStringLiteral("27"));

    // The counter.
    const QRectF desk(w * 0.5, h * 0.5, w * 0.5, h * 0.22);
    QLinearGradient wood(desk.topLeft(), desk.bottomLeft());
    wood.setColorAt(0.0, QColor(0xE8, 0xE2, 0xD6));
    wood.setColorAt(1.0, QColor(0xB5, 0xAC, 0x9C));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRect(desk);
    p.setBrush(QColor(0x3C, 0x6E, 0xA8));
    p.drawRect(QRectF(desk.left(), desk.top(), desk.width(), h * 0.025));

    // Chairs.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.03 + 0.12 * i);
        p.setBrush(QColor(0xC0, 0x3A, 0x2E));
        p.drawRoundedRect(QRectF(x, h * 0.52, w * 0.1, h * 0.12), w * 0.015, w * 0.015);
        p.drawRoundedRect(QRectF(x, h * 0.63, w * 0.1, h * 0.035), w * 0.01, w * 0.01);
        p.setBrush(QColor(0x40, 0x40, 0x44));
        p.drawRect(QRectF(x + w * 0.012, h * 0.665, w * 0.01, h * 0.07));
        p.drawRect(QRectF(x + w * 0.078, h * 0.665, w * 0.01, h * 0.07));
    }
    // A plant between the chairs and the counter.
    p.setBrush(QColor(0x6B, 0x4A, 0x2E));
    p.drawRect(QRectF(w * 0.405, h * 0.68, w * 0.06, h * 0.08));
    p.setBrush(QColor(0x3E, 0x8E, 0x4A));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(w * 0.435 + w * 0.022 * (i - 2), h * 0.62 - h * 0.03 * (i % 2)), w * 0.028, h * 0.05);
    return pm;
}
