#include "shared_windows/FormUscita.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

FormUscita::FormUscita(QWidget* parent, const Shape& shape)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormUscita"));
    setWindowTitle(QStringLiteral("Chiusura applicazione"));
    setModal(true);
    ui::setBackColor(this, Qt::white);
    ui::setFixedOuterSize(this, shape.width, shape.height);

    Picture = ui::label(this, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(exitPicture(size(), QString::fromUtf8(shape.partName)));
    Picture->setScaledContents(true);

    CBT[0] = ui::button(this, QStringLiteral("CBT"), 0, QStringLiteral("&Si"));
    CBT[1] = ui::button(this, QStringLiteral("CBT"), 1, QStringLiteral("&No"));
    ui::place(CBT[0], shape.siLeft, shape.buttonsTop, 795, 345);
    ui::place(CBT[1], shape.noLeft, shape.buttonsTop, 795, 345);
    for (int i = 0; i < 2; ++i) {
        connect(CBT[i], &QPushButton::clicked, this, [this, i] { CBT_Click(i); });
    }

    ui::centreOnScreen(this, parent);
}

FormUscita::Shape FormUscita::settingsShape(const settings::Generation& generation)
{
    // Generation 2 places its buttons like the display server's, 120 twips further right; the
    // smaller generation-3 window keeps them at its right edge.
    if (generation.number == 2)
        return {generation.exitWidthTwips, generation.exitHeightTwips, 3960, 4800, 1320, "Modulo di Impostazione"};
    return {generation.exitWidthTwips, generation.exitHeightTwips, generation.exitWidthTwips - 1800,
            generation.exitWidthTwips - 960, generation.exitHeightTwips - 1080, "Modulo di Impostazione"};
}

void FormUscita::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Picture && Picture->size() != size()) {
        Picture->setGeometry(rect());
        Picture->setPixmap(exitPicture(size()));
    }
}

void FormUscita::CBT_Click(int index)
{
    answer_ = index == 0 ? kAnswerClose : kAnswerStay;
    if (index == 0)
        accept();
    else
        reject();
}

bool askExitQuestion(ui::Dialogs& dialogs, QWidget* parent, const FormUscita::Shape& shape)
{
    FormUscita question(parent, shape);
    dialogs.execModal(&question);
    return question.answer() != FormUscita::kAnswerStay;
}

QPixmap exitPicture(const QSize& size, const QString& partName)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0.0, QColor(0xED, 0xF3, 0xF9));
    g.setColorAt(1.0, QColor(0xC7, 0xD8, 0xED));
    p.fillRect(pm.rect(), g);
    // An open door on the left half: the way out.
    const double unit = size.height() / 10.0;
    const QRectF frame(unit * 1.5, unit * 2.0, unit * 3.2, unit * 6.0);
    p.setPen(QPen(QColor(0x44, 0x46, 0x50), unit * 0.18));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(frame);
    QPainterPath door;
    door.moveTo(frame.topLeft());
    door.lineTo(frame.left() + frame.width() * 0.62, frame.top() + unit * 0.6);
    door.lineTo(frame.left() + frame.width() * 0.62, frame.bottom() + unit * 0.4);
    door.lineTo(frame.bottomLeft());
    door.closeSubpath();
    p.setBrush(QColor(0x2E, 0x5C, 0x8A));
    p.drawPath(door);
    p.setBrush(QColor(0xED, 0xD8, 0xC7));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.5, frame.center().y()), unit * 0.16, unit * 0.16);

    if (!partName.isEmpty()) {
        // Right of the door: the product, the part being closed, the question.
        const double left = frame.right() + unit * 1.2;
        const double width = size.width() - left - unit * 0.6;
        QFont name;
        name.setBold(true);
        name.setPixelSize(int(unit * 1.5));
        p.setFont(name);
        p.setPen(QColor(0x13, 0x3F, 0x8C));
        p.drawText(QRectF(left, unit * 0.5, width, unit * 1.9), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Quevora"));
        QFont part;
        part.setPixelSize(int(unit * 0.95));
        p.setFont(part);
        p.setPen(QColor(0x44, 0x4A, 0x55));
        p.drawText(QRectF(left, unit * 2.4, width, unit * 1.3), Qt::AlignLeft | Qt::AlignVCenter, partName);
        QFont question;
        question.setBold(true);
        question.setPixelSize(int(unit * 1.0));
        p.setFont(question);
        p.setPen(QColor(0x1E, 0x1E, 0x1E));
        p.drawText(QRectF(left, unit * 3.9, width, unit * 1.3), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Confermi la chiusura ?"));
    }
    return pm;
}
