#include "shared_windows/MsgForm.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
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
    Picture = new QLabel(this);
    ui::name(Picture, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(QPixmap(QStringLiteral(":/windows/msgform.png")));
    Picture->setScaledContents(true);

    Label1 = new QLabel(QString::fromUtf8(generation.messageHeading), this);
    ui::name(Label1, QStringLiteral("Label1"));
    ui::place(Label1, 4800, 360, 3255, 315);
    Label1->setFont(ui::designFont(8.25, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));

    Line1 = new QFrame(this);
    ui::name(Line1, QStringLiteral("Line1"));
    ui::place(Line1, 4320, 660, 8100 - 4320, 15);
    Line1->setStyleSheet(QStringLiteral("background: #C0C0C0;"));

    const int tops[5] = {3120, 3420, 3720, 4035, 4335};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QStringLiteral("Label2"), this);
        ui::name(l, QStringLiteral("Label2"), i);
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

    Label1 = new QLabel(QString::fromUtf8(generation.messageHeading), this);
    ui::name(Label1, QStringLiteral("Label1"));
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
        auto* l = new QLabel(QStringLiteral("Label2"), this);
        ui::name(l, QStringLiteral("Label2"), i);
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
    Picture = new QLabel(this);
    ui::name(Picture, QStringLiteral("Picture"));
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

// Where a path stands in a line: in quotes ('/a/b/QV2.mdb', "C:\Quevora") or from its first
// separator to the line's end (a line that is a folder, "Impossibile scrivere il file: /a/b").
// -1 when the line carries none.
std::pair<qsizetype, qsizetype> pathSpan(const QString& line)
{
    static const QRegularExpression quoted(QStringLiteral(R"(['"]((?:[A-Za-z]:)?[/\\][^'"]*)['"])"));
    static const QRegularExpression bare(QStringLiteral(R"((?:^|(?<=[\s:(]))(?:[A-Za-z]:)?[/\\].*$)"));
    const QRegularExpressionMatch q = quoted.match(line);
    if (q.hasMatch())
        return {q.capturedStart(1), q.capturedLength(1)};
    const QRegularExpressionMatch b = bare.match(line);
    if (b.hasMatch())
        return {b.capturedStart(), b.capturedLength()};
    return {-1, 0};
}

// The line with its path shortened in the middle just enough for the label; "" when even the
// shortest path leaves the line too long, or the line carries no path. With `keepName` only the
// folders are shortened, the file's name stays whole.
QString withShortenedPath(const QLabel* label, const QString& line, bool keepName)
{
    const auto [from, length] = pathSpan(line);
    if (from < 0)
        return {};
    const QFontMetrics fm(label->font());
    const QString head = line.left(from), path = line.mid(from, length), tail = line.mid(from + length);
    const qsizetype nameAt = keepName ? std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) : -1;
    const QString folders = nameAt > 0 ? path.left(nameAt) : path;
    const QString name = nameAt > 0 ? path.mid(nameAt) : QString();
    if (keepName && name.isEmpty())
        return {};
    auto shortened = [&](int width) {
        const QString p = fm.elidedText(folders, Qt::ElideMiddle, width);
        return head + (p.isEmpty() ? QString(kEllipsis) : p) + name + tail;
    };
    // The widest path that fits: the label's room is the same for every width tried.
    QString best;
    int lo = 0, hi = fm.horizontalAdvance(folders);
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const QString candidate = shortened(mid);
        if (msgLineFits(label, candidate)) {
            best = candidate;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// The longest start of the line, ended at a blank, that fits the label ("" when none does).
qsizetype fittingHead(const QLabel* label, const QString& line)
{
    qsizetype best = -1;
    for (qsizetype at = line.indexOf(QLatin1Char(' ')); at > 0; at = line.indexOf(QLatin1Char(' '), at + 1)) {
        if (!msgLineFits(label, line.left(at)))
            break;
        best = at;
    }
    return best;
}

// The line cut at its end, marked by an ellipsis: the last way out, for a text no label could hold.
QString cutToFit(const QLabel* label, const QString& line)
{
    qsizetype lo = 0, hi = line.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (msgLineFits(label, line.left(mid) + kEllipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    return line.left(lo) + kEllipsis;
}

// The lines as the labels can show them whole: a line too long for its label has its path
// shortened, or runs on into the next free label.
QStringList fitMsgLines(const std::vector<const QLabel*>& labels, const QStringList& lines)
{
    QStringList out = lines.mid(0, qsizetype(labels.size()));
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QLabel* label = labels[size_t(i)];
        const QString line = out[i];
        if (msgLineFits(label, line))
            continue;
        // A long path gives way first: its folders shortened in their middle, it keeps its start
        // and the file's name, and the words after it (why the file cannot be used) stay whole.
        QString shortened = withShortenedPath(label, line, true);
        if (!shortened.isEmpty()) {
            out[i] = shortened;
            continue;
        }
        // Too long for one label even so: the rest goes on to the next label when one is free.
        const qsizetype head = out.size() < qsizetype(labels.size()) ? fittingHead(label, line) : -1;
        if (head > 0) {
            out[i] = line.left(head);
            out.insert(i + 1, line.mid(head + 1));
            continue;
        }
        // No label free: the path gives up what it must, the file's name too, before any word.
        shortened = withShortenedPath(label, line, false);
        out[i] = shortened.isEmpty() ? cutToFit(label, line) : shortened;
    }
    return out;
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
            Label2[size_t(i)]->setToolTip(lines.join(QLatin1Char('\n')));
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
