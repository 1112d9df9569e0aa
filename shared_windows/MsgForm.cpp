#include "shared_windows/MsgForm.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

MsgForm::MsgForm(int& answer, QWidget* parent, const settings::Generation& generation)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), answer_(answer)
{
    setObjectName(QStringLiteral("MsgForm"));
    setModal(true);
    ui::setBackColor(this, Qt::black);
    setFixedSize(ui::toPixels(8370), ui::toPixels(5415));

    Label1 = ui::label(this, QStringLiteral("Label1"), -1, QString::fromUtf8(generation.messageHeading));
    ui::place(Label1, 4800, 360, 3255, 315);
    Label1->setFont(ui::designFont(8.25, true));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setLabelColors(Label1, QColor(0x40, 0x40, 0x40), std::nullopt);

    Line1 = new QFrame(this);
    ui::name(Line1, QStringLiteral("Line1"));
    ui::place(Line1, 4320, 660, 8100 - 4320, 15);
    ui::setBackColor(Line1, QColor(0xC0, 0xC0, 0xC0));

    const int tops[5] = {3120, 3420, 3720, 4035, 4335};
    for (int i = 0; i < 5; ++i) {
        QLabel* l = ui::label(this, QStringLiteral("Label2"), i, QStringLiteral("Label2"));
        ui::place(l, 660, tops[i], i < 3 ? 7320 : 6855, 255);
        l->setFont(ui::designFont(9.75));
        ui::setLabelColors(l, Qt::white, std::nullopt);
        Label2[i] = l;
    }

    PB1[0] = new QPushButton(QStringLiteral("C&hiudi"), this);
    ui::name(PB1[0], QStringLiteral("PB1"), 0);
    ui::place(PB1[0], 6960, 4680, 1095, 480);
    PB1[1] = new QPushButton(QStringLiteral(" &Conferma"), this);
    ui::name(PB1[1], QStringLiteral("PB1"), 1);
    ui::place(PB1[1], 5520, 4680, 1455, 480);
    PB1[1]->setVisible(false);
    for (int i = 0; i < 2; ++i)
        connect(PB1[i], &QPushButton::clicked, this, [this, i] { PB1_Click(i); });

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        move(g.center() - rect().center());
    }
}

void MsgForm::Form_Activate()
{
    for (QLabel* l : Label2)
        if (l->text() == QLatin1String("Label2"))
            l->hide();
}

void MsgForm::PB1_Click(int index)
{
    answer_ = index == 1 ? 8 : 7;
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

int showMsgForm(ui::Dialogs& dialogs, int& answer, const QStringList& lines, bool confirm, QWidget* parent,
                const settings::Generation& generation)
{
    MsgForm form(answer, parent, generation);
    for (int i = 0; i < lines.size() && i < generation.messageLines && i < int(form.Label2.size()); ++i)
        form.Label2[i]->setText(lines[i]);
    if (confirm)
        form.PB1[1]->setVisible(true);
    answer = 7;   // the close box counts as "C&hiudi"
    dialogs.execModal(&form);
    return answer;
}
