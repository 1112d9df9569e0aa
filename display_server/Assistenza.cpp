/*
 * Builds the support-service information window and the helpers that compute each row's text. The
 * constructor lays out a banner, captions and value labels into Label1 by index. Form_Load then
 * fills them: system version, program folder, program and archive versions, screen size and up
 * time. It also fills the volume list, whose selection drives ShowDiskSpace. Machine facts come
 * through AssistenzaSources, and any member left empty falls back to the matching Machine*
 * function. Keys go through eventFilter for the volume list and keyPressEvent for the window, so
 * F12 is the only key that closes it.
 */
#include "display_server/Assistenza.h"

#include "display_server/ShowProgram.h"
#include "platform/dao/Dao.h"
#include "platform/timing/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_data/ArchiveVersion.h"
#include "settings_data/Generation.h"

#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <cmath>

#ifndef QUEVSHOW_VERSION_MAJOR
#define QUEVSHOW_VERSION_MAJOR 0
#endif
#ifndef QUEVSHOW_VERSION_MINOR
#define QUEVSHOW_VERSION_MINOR 0
#endif
#ifndef QUEVSHOW_VERSION_REVISION
#define QUEVSHOW_VERSION_REVISION 0
#endif

namespace quevshow {

namespace {

// Client size and row geometry in the units ui::place and setFixedClientSize take; captions sit in
// a column at 240 and values at 2880.
constexpr double kClientWidth = 10020;
constexpr double kClientHeight = 7935;
constexpr double kBannerHeight = 1320;
constexpr double kCaptionLeft = 240;
constexpr double kCaptionWidth = 2535;
constexpr double kValueLeft = 2880;
constexpr double kValueWidth = 6900;
constexpr double kRowHeight = 330;

// Paints the banner at the label's size: a left-to-right gradient from dark blue to pale blue,
// then a headset figure scaled by the height h and centred 1.1 h from the right edge.
QPixmap bannerPicture(const QSize& size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0.0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(0.6, QColor(0x2E, 0x5C, 0x8A));
    g.setColorAt(1.0, QColor(0xC9, 0xDC, 0xEE));
    p.fillRect(pm.rect(), g);
    // A headset on the right: the help desk.
    const double h = size.height();
    const QPointF c(size.width() - h * 1.1, h * 0.55);
    p.setPen(QPen(QColor(255, 255, 255, 200), h * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the headband as an upper half
    // circle; the two rounded rectangles below it are the ear cups on either side.
    p.drawArc(QRectF(c.x() - h * 0.3, c.y() - h * 0.32, h * 0.6, h * 0.6), 0, 180 * 16);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(c.x() - h * 0.36, c.y() - h * 0.04, h * 0.14, h * 0.26), h * 0.04, h * 0.04);
    p.drawRoundedRect(QRectF(c.x() + h * 0.22, c.y() - h * 0.04, h * 0.14, h * 0.26), h * 0.04, h * 0.04);
    return pm;
}

} // namespace

// ---- sources ----------------------------------------------------------------------------------

AssistenzaSources AssistenzaSources::real()
{
    // Each member points at the machine's own function; a caller may leave any member empty, since
    // every use falls back to that same function.
    AssistenzaSources s;
    s.osVersion = MachineOsVersion;
    s.listVolumes = MachineVolumes;
    s.diskSpace = MachineDiskSpace;
    return s;
}

ProgramVersion ProgramVersion::current()
{
    ProgramVersion v;
    // The macros default to 0 when the build defines none, which gives the text 0.00.0.
    v.major = QUEVSHOW_VERSION_MAJOR;
    v.minor = QUEVSHOW_VERSION_MINOR;
    v.revision = QUEVSHOW_VERSION_REVISION;
    v.comments = QStringLiteral("Quevshow - Modulo Server");
    return v;
}

int16_t LowWord(int32_t n)
{
    // Going through unsigned types keeps the conversion defined: 40000 keeps low word 40000, which
    // read as signed 16 bits is 40000 - 65536 = -25536; 70000 gives 70000 - 65536 = 4464.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(n) & 0xFFFFu));
}

QString WindowsName(int platformId, int major, int minor, int32_t build)
{
    // Platform 1 is matched on minor version and low build word only, and platform 2 on major and
    // minor only; MachineOsVersion always passes 2. Each name ends with a space so that the
    // caption's v follows it.
    const int b = LowWord(build);
    if (platformId == 1) {
        if (minor == 10 && b == 1998)
            return QStringLiteral("Microsoft Windows 98 ");
        if (minor == 10 && b == 2222)
            return QStringLiteral("Microsoft Windows 98 SE ");
        if (minor == 90 && b == 3000)
            return QStringLiteral("Microsoft Windows ME ");
        if (minor == 0 && b == 950)
            return QStringLiteral("Microsoft Windows 95 ");
        if (minor == 0 && b == 1111)
            return QStringLiteral("Microsoft Windows 95B ");
    } else if (platformId == 2) {
        if (major == 3)
            return QStringLiteral("Microsoft Windows NT 3.51 ");
        if (major == 5 && minor == 0)
            return QStringLiteral("Microsoft Windows 2000 ");
        if (major == 5 && minor == 1)
            return QStringLiteral("Microsoft Windows XP ");
        if (major == 6 && minor == 0)
            return QStringLiteral("Microsoft Windows Vista ");
        if (major == 6 && minor == 1)
            return QStringLiteral("Microsoft Windows 7 ");
    }
    return {};
}

QString OsVersionCaption(const OsVersionInfo& os)
{
    // Example: name "Microsoft Windows 7 ", 6, 1 and build 7601 give "Microsoft Windows 7 v6.1
    // (Build 7601)"; the build goes through LowWord first.
    return os.name + QStringLiteral("v") + QString::number(os.major) + QStringLiteral(".") + QString::number(os.minor)
           + QStringLiteral(" (Build ") + QString::number(LowWord(os.build)) + QStringLiteral(")");
}

OsVersionInfo MachineOsVersion()
{
    OsVersionInfo os;
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    if (v.type() == QOperatingSystemVersion::Windows) {
        os.major = v.majorVersion();
        // Qt reports -1 for a version part it does not know, and max keeps such parts at 0.
        os.minor = std::max(0, v.minorVersion());
        os.build = std::max(0, v.microVersion());
        os.name = WindowsName(2, os.major, os.minor, os.build);
        // Versions outside the table, such as 10.0, fall back to Qt's product name, again with a
        // trailing space.
        if (os.name.isEmpty())
            os.name = QSysInfo::prettyProductName() + QStringLiteral(" ");
        return os;
    }
    // Elsewhere: the distribution's name, and the kernel's version numbers ("6.1.0-18-amd64").
    os.name = QSysInfo::prettyProductName() + QStringLiteral(" ");
    // Minor and build are optional. "6.1.0-18-amd64" gives 6, 1, 0 and "5.15" gives 5, 15, 0,
    // since an empty capture converts to 0. A kernel text that does not start with a digit leaves
    // all three at 0.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?")).match(QSysInfo::kernelVersion());
    if (m.hasMatch()) {
        os.major = m.captured(1).toInt();
        os.minor = m.captured(2).toInt();
        os.build = m.captured(3).toInt();
    }
    return os;
}

void ShowWindowsVersion(QLabel* label)
{
    if (!label)
        return;
    // Reads the machine directly, not through any AssistenzaSources.
    label->setText(OsVersionCaption(MachineOsVersion()));
    label->setAlignment(Qt::AlignCenter);
}

QString ProgramVersionText(int major, int minor, int revision)
{
    // The minor is padded to two digits but never cut: 1, 123, 4 give "1.123.4".
    return QString::number(major) + QStringLiteral(".") + QString::number(minor).rightJustified(2, QLatin1Char('0'))
           + QStringLiteral(".") + QString::number(revision);
}

QString UpTimeCaption(const QTime& now, qint64 upMs)
{
    // The minutes as the format "######0" shows them: rounded, a half away from zero.
    const qint64 m = static_cast<qint64>(std::round(double(std::max<qint64>(upMs, 0)) / 1000.0 / 60.0));
    // Example: upMs 5,430,000 is 90.5 minutes, which rounds to 91, so h = 1 and the text ends "1
    // ore  e  31 minuti "; a negative upMs counts as 0.
    const qint64 h = m / 60;
    return QStringLiteral(" Alle ore  ") + now.toString(QStringLiteral("hh:mm")) + QStringLiteral("   ")
           + QString::number(h) + QStringLiteral(" ore  e  ") + QString::number(m - 60 * h) + QStringLiteral(" minuti ");
}

QString BytesText(qint64 bytes)
{
    QLocale locale;
    // Clearing OmitGroupSeparator forces grouping whatever the default locale says: 1234567
    // becomes "1,234,567" in English or "1.234.567" in Italian.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(bytes));
}

bool IsRealVolume(const MountedVolume& v)
{
    static const QList<QByteArray> networkTypes = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
    static const QList<QByteArray> notDrives = {"squashfs", "tmpfs", "devtmpfs", "ramfs", "proc", "sysfs",
                                                "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
                                                "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "autofs",
                                                "efivarfs", "configfs", "fusectl", "binfmt_misc", "rpc_pipefs",
                                                "nsfs", "overlay"};
    // The order of the tests matters. The root file system is accepted before the type lists are
    // consulted, so an overlay mounted at / still counts. Network types are accepted even though
    // their device is not under /dev/.
    if (v.root.isEmpty())
        return false;
    if (v.root == QLatin1String("/"))
        return true;   // the system's own disk, whatever lies under it (an overlay in a container)
    if (notDrives.contains(v.type))
        return false;
    if (networkTypes.contains(v.type))
        return true;
    return v.device.startsWith("/dev/");
}

QStringList RealVolumeRoots(const std::vector<MountedVolume>& mounted)
{
    QStringList roots;
    QList<QByteArray> devices;
    for (const MountedVolume& v : mounted) {
        // A root seen before is skipped. A /dev/ device seen before is skipped too, so a disk also
        // mounted elsewhere is listed once, at its first root. Network shares have no /dev/ device
        // and are deduplicated by root only.
        if (!IsRealVolume(v) || roots.contains(v.root))
            continue;
        if (v.device.startsWith("/dev/")) {
            if (devices.contains(v.device))
                continue;
            devices << v.device;
        }
        roots << v.root;
    }
    return roots;
}

QStringList MachineVolumes()
{
    std::vector<MountedVolume> mounted;
    // Invalid entries are dropped before filtering; the order stays QStorageInfo's.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid())
            mounted.push_back({v.rootPath(), v.device(), v.fileSystemType()});
    return RealVolumeRoots(mounted);
}

DiskSpace MachineDiskSpace(const QString& root)
{
    DiskSpace s;
    const QStorageInfo v(root);
    // A root that is not valid or not ready gives all zeros, which ShowDiskSpace shows as 0;
    // negative counts are clamped to 0 in the same way.
    if (!v.isValid() || !v.isReady())
        return s;
    s.total = std::max<qint64>(0, v.bytesTotal());
    s.free = std::max<qint64>(0, v.bytesFree());
    s.available = std::max<qint64>(0, v.bytesAvailable());
    return s;
}

// ---- the window -------------------------------------------------------------------------------

Assistenza::Assistenza(ShowProgram& program, QWidget* parent, AssistenzaSources sources)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      program_(program),
      sources_(std::move(sources))
{
    setObjectName(QStringLiteral("Assistenza"));
    setWindowTitle(QStringLiteral("Comunicazioni per il Servizio Assistenza"));
    setModal(true);
    ui::setBackColor(this, Qt::white);
    setFont(ui::designFont(8.25));
    // Fixes the client area so the layout below fits exactly; the window then cannot be resized.
    ui::setFixedClientSize(this, kClientWidth, kClientHeight);

    // The banner spans the full width. Its pixmap is painted at the label's placed size, and
    // scaled contents stretch it if the label changes size.
    Image1 = ui::label(this, QStringLiteral("Image1"), -1, {}, {0, 0, kClientWidth, kBannerHeight});
    Image1->setScaledContents(true);
    Image1->setPixmap(bannerPicture(Image1->size()));

    // The banner's captions.
    Label1[7] = ui::label(this, QStringLiteral("Label1"), 7, QStringLiteral("Informazioni utili per il "),
                          {360, 180, 4800, 375});
    QFont small = ui::designFont(12);
    small.setItalic(true);
    Label1[7]->setFont(small);
    ui::setForeColor(Label1[7], Qt::white);
    Label1[6] = ui::label(this, QStringLiteral("Label1"), 6, QStringLiteral("Servizio Assistenza"),
                          {360, 540, 6600, 615});
    Label1[6]->setFont(ui::designFont(24, true));
    ui::setForeColor(Label1[6], Qt::white);

    // Rows start below the banner and are 480 apart. The Label1 indices are not in row order, so
    // each caption and value keeps its own index. Every index must be below 31, the size of
    // Label1.
    double top = 1560;
    const double step = 480;
    makeCaption(0, QStringLiteral("Sistema Operativo"), kCaptionLeft, top, kCaptionWidth);
    makeValue(1, kValueLeft, top, kValueWidth);
    top += step;
    makeCaption(2, QStringLiteral("Application Path"), kCaptionLeft, top, kCaptionWidth);
    makeValue(3, kValueLeft, top, kValueWidth);
    top += step;
    makeCaption(4, QStringLiteral("Versione file EXE"), kCaptionLeft, top, kCaptionWidth);
    // The program and archive rows split the value column: a 2160-wide number, and 2280 further
    // right the comments or the date.
    makeValue(5, kValueLeft, top, 2160);
    makeValue(30, kValueLeft + 2280, top, kValueWidth - 2280);
    top += step;
    makeCaption(13, QStringLiteral("Versione Archivi"), kCaptionLeft, top, kCaptionWidth);
    makeValue(12, kValueLeft, top, 2160);
    makeValue(14, kValueLeft + 2280, top, kValueWidth - 2280);
    top += step;
    makeCaption(10, QStringLiteral("Risoluzione Video"), kCaptionLeft, top, kCaptionWidth);
    makeValue(11, kValueLeft, top, kValueWidth);
    top += step;
    makeCaption(9, QStringLiteral("Tempo di attività PC"), kCaptionLeft, top, kCaptionWidth);
    makeValue(8, kValueLeft, top, kValueWidth);
    top += step + 120;

    makeCaption(15, QStringLiteral("Dischi del PC"), kCaptionLeft, top, kCaptionWidth);
    Combo1 = new QComboBox(this);
    ui::name(Combo1, QStringLiteral("Combo1"));
    ui::place(Combo1, kValueLeft, top - 30, kValueWidth, 390);
    Combo1->setEditable(false);
    // The filter sends the list's keys through eventFilter before the list handles them.
    Combo1->installEventFilter(this);
    // Every change of selection, whether by mouse or by setCurrentIndex, refreshes the space rows.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int) { Combo1_Click(); });
    top += step + 120;

    const double spaceWidth = 3600;
    Label1[29] = makeCaption(29, QStringLiteral("Spazio in Bytes"), kValueLeft, top, spaceWidth);
    Label1[29]->setAlignment(Qt::AlignCenter);
    top += step - 60;
    makeCaption(16, QStringLiteral("Spazio del disco"), kCaptionLeft, top, kCaptionWidth);
    makeValue(17, kValueLeft, top, spaceWidth);
    top += step;
    makeCaption(18, QStringLiteral("Spazio libero"), kCaptionLeft, top, kCaptionWidth);
    makeValue(19, kValueLeft, top, spaceWidth);
    top += step;
    makeCaption(20, QStringLiteral("Spazio occupato"), kCaptionLeft, top, kCaptionWidth);
    makeValue(21, kValueLeft, top, spaceWidth);

    // Form_Load runs inside the constructor, so the window is filled before it is first shown.
    ui::centreOnScreen(this, parent);
    Form_Load();
}

Assistenza::~Assistenza() = default;

QLabel* Assistenza::makeCaption(int index, const QString& text, double left, double top, double width)
{
    QLabel* l = ui::label(this, QStringLiteral("Label1"), index, text);
    ui::place(l, left, top, width, kRowHeight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setFont(ui::designFont(8.25, true));
    ui::setForeColor(l, QColor(0x1F, 0x3A, 0x5F));
    // Both builders store the label in Label1 at its index, where Form_Load and the Show
    // procedures address it.
    Label1[size_t(index)] = l;
    return l;
}

QLabel* Assistenza::makeValue(int index, double left, double top, double width)
{
    QLabel* l = ui::label(this, QStringLiteral("Label1"), index);
    ui::place(l, left, top, width, kRowHeight);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    Label1[size_t(index)] = l;
    return l;
}

void Assistenza::Form_Load()
{
    // An empty source member falls back to the machine, here and in FillDriveList and
    // ShowDiskSpace.
    const OsVersionInfo os = sources_.osVersion ? sources_.osVersion() : MachineOsVersion();
    Label1[1]->setText(OsVersionCaption(os));
    Label1[1]->setAlignment(Qt::AlignCenter);
    Label1[3]->setText(program_.ProgramFolder);
    ShowExeVersion();
    ShowArchiveVersion();
    ShowUpTime();
    // Before the window is shown, screen() may be null, and the primary screen is used instead.
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize pixels = shown ? shown->size() : QSize();
    Label1[11]->setText(QString::number(pixels.width()) + QStringLiteral(" * ") + QString::number(pixels.height()));
    FillDriveList(Combo1);
    // The second volume is shown at once; a machine with one volume shows that one.
    const int first = Combo1->count() > 1 ? 1 : Combo1->count() - 1;
    Combo1->setCurrentIndex(first);
    // Called even so: FillDriveList blocks signals, and when the index does not change (one volume
    // already at 0, or none) setCurrentIndex emits nothing, so only this call fills the space
    // rows.
    ShowDiskSpace();
}

void Assistenza::ShowExeVersion()
{
    const ProgramVersion v = ProgramVersion::current();
    Label1[5]->setText(ProgramVersionText(v.major, v.minor, v.revision));
    Label1[30]->setText(v.comments);
}

void Assistenza::ShowArchiveVersion()
{
    // A Null field, a missing table or an unreadable database leave the value empty.
    const settings::ArchiveVersion v = settings::readArchiveVersion(
        dao::DatabaseFile(settings::settingsPath(program_.ProgramFolder, settings::kGeneration2)));
    Label1[12]->setText(v.number);
    Label1[14]->setText(v.date);
}

void Assistenza::ShowUpTime()
{
    qint64 upMs = 0;
    QTime now = QTime::currentTime();
    // A clock on the program gives both the up time and the time of day. Without one, the up time
    // is the monotonic clock's milliseconds since its reference point and the time is the local
    // time.
    if (program_.clock) {
        upMs = program_.clock->monotonicMs();
        now = program_.clock->now().time();
    } else {
        QElapsedTimer t;
        t.start();
        upMs = t.msecsSinceReference();
    }
    Label1[8]->setText(UpTimeCaption(now, upMs));
}

void Assistenza::FillDriveList(QComboBox* combo)
{
    const QStringList roots = sources_.listVolumes ? sources_.listVolumes() : MachineVolumes();
    // Blocking signals keeps each addItem from running ShowDiskSpace; empty roots are skipped.
    const QSignalBlocker quiet(combo);
    for (const QString& root : roots)
        if (!root.isEmpty())
            combo->addItem(root);
}

void Assistenza::ShowDiskSpace()
{
    DiskSpace s;
    const int i = Combo1->currentIndex();
    // With no selection, or an index out of range, all three rows show 0.
    if (i >= 0 && i < Combo1->count()) {
        const QString root = Combo1->itemText(i);
        s = sources_.diskSpace ? sources_.diskSpace(root) : MachineDiskSpace(root);
    }
    Label1[17]->setText(BytesText(s.total));
    Label1[19]->setText(BytesText(s.available));
    // The free row shows available bytes, while occupied is total minus the whole volume's free
    // bytes, so the rows need not add up: total 500, free 200 and available 150 show 500, 150 and
    // 300.
    Label1[21]->setText(BytesText(std::max<qint64>(0, s.total - s.free)));
}

void Assistenza::Combo1_Click()
{
    ShowDiskSpace();
}

void Assistenza::Form_KeyDown(int keyCode)
{
    // Any other key code does nothing.
    if (keyCode == 123)
        reject();
}

void Assistenza::Combo1_KeyPress(int& keyAscii)
{
    // Setting the code to 0 is how the caller learns to discard the key.
    keyAscii = 0;
}

bool Assistenza::eventFilter(QObject* watched, QEvent* e)
{
    // Only Combo1 installs this filter, so the F12 and Escape tests here cover keys aimed at the
    // list; keyPressEvent covers the window itself.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // The window sees the keys first.
        if (key->key() == Qt::Key_F12) {
            Form_KeyDown(123);
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true;   // only F12 closes the window
        // Only printable typed text is offered to Combo1_KeyPress; arrows and other keys without
        // text reach the list and can change its selection.
        if (watched == Combo1 && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            int keyAscii = key->text().at(0).unicode();
            Combo1_KeyPress(keyAscii);
            if (keyAscii == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Assistenza::keyPressEvent(QKeyEvent* e)
{
    // Accepting every other key keeps QDialog's own handling, which closes on Escape, from
    // running.
    if (e->key() == Qt::Key_F12) {
        Form_KeyDown(123);
        return;
    }
    // Escape and Enter do not close this window: it has no buttons.
    e->accept();
}

} // namespace quevshow
