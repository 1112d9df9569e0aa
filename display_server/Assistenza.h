#pragma once
// "Comunicazioni per il Servizio Assistenza": a page of facts about this machine for the support
// service (operating system, program folder, program and database versions, screen size, time since
// the machine started, mounted volumes and their space). Read-only; loaded afresh for each showing;
// F12 or the title-bar close closes it.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <memory>

class QComboBox;
class QLabel;


namespace quevshow {

struct ShowProgram;

// The operating system's name and version numbers, as the information window shows them.
struct OsVersionInfo {
    QString name;          // "" when the system is not known by name
    int major = 0;
    int minor = 0;
    int32_t build = 0;
};

// The space of one volume in bytes; a volume that cannot be read has all three at 0.
struct DiskSpace {
    qint64 total = 0;
    qint64 free = 0;        // free bytes of the whole volume
    qint64 available = 0;   // free bytes this program may use
};

// Where the window takes the machine's facts from: the machine itself in the program; tests give
// their own volumes and system.
struct AssistenzaSources {
    std::function<OsVersionInfo()> osVersion;
    // The root of every mounted volume, in the order the system gives them.
    std::function<QStringList()> listVolumes;
    std::function<DiskSpace(const QString& root)> diskSpace;
    static AssistenzaSources real();
};

// The program's version numbers and the comments of its version information.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString comments;
    static ProgramVersion current();
};

// ---- the texts of the rows, one function each --------------------------------------------------

// The low 16 bits of a 32-bit integer as a signed 16-bit integer.
int16_t LowWord(int32_t n);
// The system's own name for its version (the classic Windows table); "" when none matches.
QString WindowsName(int platformId, int major, int minor, int32_t build);
// name & "v" & major & "." & minor & " (Build " & build & ")".
QString OsVersionCaption(const OsVersionInfo& os);
// This machine's system.
OsVersionInfo MachineOsVersion();
// Writes this machine's system name and version into the label and centres its text.
void ShowWindowsVersion(QLabel* label);
// Major ".", minor as at least two digits, ".", revision: 2, 0, 7 give "2.00.7".
QString ProgramVersionText(int major, int minor, int revision);
// " Alle ore  hh:mm   H ore  e  M minuti ", the minutes of `upMs` rounded to a whole number.
QString UpTimeCaption(const QTime& now, qint64 upMs);
// A byte count with its digit groups ("###,###,###,##0" in the current locale's separators).
QString BytesText(qint64 bytes);
// One mounted file system as the system lists it.
struct MountedVolume {
    QString root;
    QByteArray device;
    QByteArray type;
};
// Whether a mounted file system is a drive in the sense a person gives the word: a disk (a block
// device), a network share, or the root file system; not one of the file systems the system keeps
// in memory for itself (tmpfs, proc, cgroup, ...) nor a packaged program mounted read-only
// (squashfs).
bool IsRealVolume(const MountedVolume& v);
// The roots of the real volumes among `mounted`, in their order, each device once (a disk mounted
// in two places is listed at its first place).
QStringList RealVolumeRoots(const std::vector<MountedVolume>& mounted);
// The roots of this machine's real volumes, and the space of one of them.
QStringList MachineVolumes();
DiskSpace MachineDiskSpace(const QString& root);

class Assistenza : public QDialog {
    Q_OBJECT
public:
    Assistenza(ShowProgram& program, QWidget* parent = nullptr,
               AssistenzaSources sources = AssistenzaSources::real());
    ~Assistenza() override;

    // ---- controls ------------------------------------------------------------------------------
    QLabel* Image1 = nullptr;                // the banner picture
    std::array<QLabel*, 31> Label1{};        // captions and values (indices of the rows)
    QComboBox* Combo1 = nullptr;             // the volumes

    // ---- events ----------------------------------------------------------------------------
    void Form_Load();
    // Key code 123 (F12) closes the window; the window sees the keys before its controls.
    void Form_KeyDown(int keyCode);
    // Every key typed into the volume list is discarded.
    void Combo1_KeyPress(int& keyAscii);
    void Combo1_Click();

    // ---- procedures ------------------------------------------------------------------------
    void ShowExeVersion();
    void ShowArchiveVersion();
    void ShowUpTime();
    void FillDriveList(QComboBox* combo);
    void ShowDiskSpace();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* makeCaption(int index, const QString& text, double left, double top, double width);
    QLabel* makeValue(int index, double left, double top, double width);

    ShowProgram& program_;
    AssistenzaSources sources_;
};

} // namespace quevshow
