/*
 * Builds the fixed-size modal exit question, a white window with a stretched background picture
 * and two buttons, and turns a button click into the caller's answer. The answer is written
 * through the int reference given at construction, so the caller's variable must outlive the
 * dialog; then the dialog is accepted for "&Si" or rejected for "&No".
 */
#include "display_server/FormUscita.h"

#include "display_server/FEbisPictures.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

FormUscita::FormUscita(int& dialogAnswer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      dialogAnswer_(dialogAnswer)
{
    setObjectName(QStringLiteral("FormUscita"));
    setWindowTitle(QStringLiteral("Chiusura applicazione"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    ui::setOuterSize(this, 5775, 4695);
    // Fixing the size set in twips comes before the picture label, which takes its geometry from
    // rect().
    setFixedSize(size());

    Picture = new QLabel(this);
    ui::name(Picture, QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setPixmap(desk::exitPicture(size()));
    Picture->setScaledContents(true);

    CBT[0] = new QPushButton(QStringLiteral("&Si"), this);
    CBT[1] = new QPushButton(QStringLiteral("&No"), this);
    ui::place(CBT[0], 3840, 1320, 795, 345);
    ui::place(CBT[1], 4680, 1320, 795, 345);
    for (int i = 0; i < 2; ++i) {
        ui::name(CBT[i], QStringLiteral("CBT"), i);
        CBT[i]->setAutoDefault(false);
        // i is captured by value, so each button reports its own index.
        connect(CBT[i], &QPushButton::clicked, this, [this, i] { CBT_Click(i); });
    }

    // Centres on the parent's screen, else the primary one; with no screen the dialog stays where
    // it was.
    if (QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        move(g.center() - rect().center());
    }
}

void FormUscita::CBT_Click(int index)
{
    // Any index but 0 counts as "stay".
    dialogAnswer_ = index == 0 ? kAnswerClose : kAnswerStay;
    if (index == 0)
        accept();
    else
        reject();
}
