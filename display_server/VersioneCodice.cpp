/*
 * Builds a fixed-size modal dialog that shows the settings database's version number and date over
 * a painted background. The constructor sizes the client area, lays out the picture, heading,
 * version label and close button, centres the dialog and then calls Form_Load. Form_Load reads the
 * version record from the kGeneration2 settings file under the program folder and writes it into
 * Label2. The close button rejects the dialog.
 */
#include "display_server/VersioneCodice.h"

#include "display_server/ShowProgram.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_data/ArchiveVersion.h"
#include "settings_data/Generation.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace quevshow {

namespace {

// Design size of the client area, in the same units as the label and button rectangles below;
// handed to ui::setFixedClientSize.
constexpr double kClientWidth = 9435;
constexpr double kClientHeight = 5910;

// Paints the background at the dialog's size: a vertical gradient with a sharp step between stops
// 0.30 and 0.31, then eight translucent rounded rectangles along the lower edge.
QPixmap backgroundPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0.0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(0.30, QColor(0x2E, 0x5C, 0x8A));
    g.setColorAt(0.31, QColor(0xF4, 0xF8, 0xFC));
    g.setColorAt(1.0, QColor(0xC9, 0xDC, 0xEE));
    p.fillRect(pm.rect(), g);
    // A row of numbered tickets across the lower edge.
    const double w = size.width() / 9.0;
    p.setPen(QPen(QColor(0x2E, 0x5C, 0x8A, 60), 2));
    p.setBrush(QColor(255, 255, 255, 90));
    // Each rectangle is 0.8 of a ninth of the width wide and starts 1.05 ninths after the previous
    // one, the first half a ninth in, so the eighth ends at 0.5 + 7*1.05 + 0.8 = 8.65 ninths.
    for (int i = 0; i < 8; ++i)
        p.drawRoundedRect(QRectF(w * (0.5 + i * 1.05), size.height() * 0.84, w * 0.8, size.height() * 0.1), 6, 6);
    return pm;
}

} // namespace

VersioneCodice::VersioneCodice(ShowProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program)
{
    setObjectName(QStringLiteral("VersioneCodice"));
    setWindowTitle(QStringLiteral("Versione del programma"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, kClientWidth, kClientHeight);

    Picture = ui::label(this, QStringLiteral("Picture"));
    // The picture covers the whole client rect; this comes after setFixedClientSize so that rect()
    // and size() already hold their final values.
    Picture->setGeometry(rect());
    Picture->setScaledContents(true);
    Picture->setPixmap(backgroundPicture(size()));

    Label1[0] = ui::label(this, QStringLiteral("Label1"), 0, QStringLiteral("Versione del Programma"),
                          {240, 480, 8955, 735});
    Label1[0]->setAlignment(Qt::AlignCenter);
    Label1[0]->setFont(ui::designFont(20, true));
    ui::setForeColor(Label1[0], Qt::white);

    Label2 = ui::label(this, QStringLiteral("Label2"), -1, {}, {240, 2520, 8955, 615});
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(ui::designFont(15.75, true));
    ui::setForeColor(Label2, QColor(0x1F, 0x3A, 0x5F));

    ctButton2[0] = ui::button(this, QStringLiteral("ctButton2"), 0, QStringLiteral("C&hiudi"), {7560, 3960, 1575, 555});
    connect(ctButton2[0], &QPushButton::clicked, this, [this] { ctButton2_Click(0); });

    ui::centreOnScreen(this, parent);
    // Form_Load runs inside the constructor, so each new dialog reads the database afresh.
    Form_Load();
}

VersioneCodice::~VersioneCodice() = default;

void VersioneCodice::Form_Load()
{
    // A Null field shows as an empty part; a database or table that cannot be read shows both empty.
    const settings::ArchiveVersion v = settings::readArchiveVersion(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)));
    // Two spaces separate number and date; when both are empty the label holds only those two
    // spaces.
    Label2->setText(v.number + QStringLiteral("  ") + v.date);
}

void VersioneCodice::ctButton2_Click(int index)
{
    // Index 0 is the only button; reject() ends the modal dialog with a Rejected result.
    if (index == 0)
        reject();
}

} // namespace quevshow
