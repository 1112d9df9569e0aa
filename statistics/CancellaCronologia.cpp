/*
 * A fixed-size modal dialog that deletes a counter's log file and then the calls imported from it.
 * Form_Load writes each counter's folder from the archive into its label and sets each tick box
 * from whether that log file exists. The tick boxes only show state: any toggle resets them from
 * the file system. CancellaDati_Click takes the chosen counter, checks the folder and the file
 * afresh, asks for confirmation, removes the file, then empties the counter's table, adding the
 * counter to emptied_ when that succeeds.
 */
#include "statistics/CancellaCronologia.h"

#include "platform/dao/Dao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "statistics/CallLog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quevstat {

CancellaCronologia::CancellaCronologia(StatProgram& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      p_(program)
{
    setObjectName(QStringLiteral("CancellaCronologia"));
    setWindowTitle(QStringLiteral("Cancellazione Cronologie Client"));
    setModal(true);
    setFont(ui::designFont(8.25));
    ui::setFixedClientSize(this, 7725, 5085);

    GroupBox1 = new QGroupBox(this);
    ui::name(GroupBox1, QStringLiteral("GroupBox1"));
    ui::place(GroupBox1, 120, 120, 7455, 4815);

    auto line = [this](double left, double top, double width, double height, bool horizontal) {
        auto* f = new QFrame(GroupBox1);
        f->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        ui::place(f, left, top, width, height);
    };
    for (int k = 1; k <= kCounters; ++k) {
        // Rows are 360 apart: counter 1 at 360, counter 10 at 3600. A separator sits 307 below
        // each row except the last.
        const double top = 360.0 * k;
        auto* rb = new QRadioButton(QStringLiteral(" Postazione %1").arg(k), GroupBox1);
        ui::name(rb, QStringLiteral("RB1"), k);
        ui::place(rb, 240, top, k == 10 ? 1575 : 1455, 255);
        rb->setFont(ui::designFont(8.25, true));
        RB1[size_t(k - 1)] = rb;

        QLabel* l = ui::label(GroupBox1, QStringLiteral("Label1"), k);
        ui::place(l, 2040, top, 4695, 255);
        l->setFont(ui::designFont(8.25));
        Label1[size_t(k - 1)] = l;

        auto* cb = new QCheckBox(GroupBox1);
        ui::name(cb, QStringLiteral("CB1"), k);
        ui::place(cb, 7040, top, 255, 255);
        // This initial tick only lasts until Form_Load's RefreshMark replaces it with what is on
        // disk.
        cb->setChecked(true);
        // The mark shows what the file system holds; a tick however given (a click, the space bar,
        // an accessibility client's action, code) does not change it.
        connect(cb, &QCheckBox::toggled, this, [this, k] { RefreshMark(k); });
        CB1[size_t(k - 1)] = cb;

        if (k < kCounters)
            line(120, top + 307, 7215, 15, true);
    }
    // The vertical lines split the columns of radio buttons, folders and tick boxes.
    line(1920, 330, 15, 3630, false);
    line(6900, 330, 15, 3630, false);

    CancellaDati = ui::button(GroupBox1, QStringLiteral("CancellaDati"), -1, QStringLiteral("&Elimina Cronologia"),
                              {3960, 4320, 1935, 330});
    Btn = ui::button(GroupBox1, QStringLiteral("Btn"), -1, QStringLiteral("C&hiudi"), {5880, 4320, 975, 330});
    connect(CancellaDati, &QPushButton::clicked, this, &CancellaCronologia::CancellaDati_Click);
    connect(Btn, &QPushButton::clicked, this, &CancellaCronologia::Btn_Click);

    // Tab order: the radio buttons, the tick boxes, "C&hiudi", "&Elimina Cronologia".
    QList<QWidget*> order;
    for (auto* rb : RB1)
        order << rb;
    for (auto* cb : CB1)
        order << cb;
    order << Btn << CancellaDati;
    // Each widget is chained to the next, which gives the order listed above.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void CancellaCronologia::tell(const QString& text, int icon)
{
    ui::MessageBoxRequest m;
    m.text = text;
    m.title = kProgramTitle;
    m.icon = ui::Icon(icon);
    // The icon comes in as an int and is cast back to ui::Icon for the request.
    p_.dialogs->messageBox(this, m);
}

bool CancellaCronologia::Form_Load()
{
    // If the folders cannot be read, the labels keep what they had, no mark is refreshed and false
    // is returned.
    try {
        const CounterFolders folders = p_.archive().folders();
        for (int k = 1; k <= kCounters; ++k)
            Label1[size_t(k - 1)]->setText(folders[size_t(k - 1)]);
    } catch (const dao::Error& e) {
        tell(QStringLiteral("Impossibile leggere i percorsi delle postazioni.\n%1").arg(e.description()),
             int(ui::Icon::Exclamation));
        return false;
    }
    // Every counter is looked at, whatever happens with the others.
    for (int k = 1; k <= kCounters; ++k)
        RefreshMark(k);
    return true;
}

bool CancellaCronologia::LogPresent(int k) const
{
    // The folder comes from the label, so the check uses the path the window shows. isFile is true
    // only for an existing regular file.
    const QString path = logPath(Label1[size_t(k - 1)]->text(), k);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void CancellaCronologia::RefreshMark(int k)
{
    // A counter outside 1..10 is ignored, leaving every box as it is.
    if (k < 1 || k > kCounters)
        return;
    // Shown with the box's signals blocked: setting the mark is not a tick to answer.
    const QSignalBlocker shownOnly(CB1[size_t(k - 1)]);
    CB1[size_t(k - 1)]->setChecked(LogPresent(k));
}

void CancellaCronologia::CancellaDati_Click()
{
    int k = 0;
    // The radio buttons share one parent and exclude each other, so at most one is checked; k
    // stays 0 until the user picks one.
    for (int i = 1; i <= kCounters; ++i)
        if (RB1[size_t(i - 1)]->isChecked())
            k = i;
    if (k == 0) {
        tell(QStringLiteral("Selezionare una Postazione !"), int(ui::Icon::Information));
        return;
    }
    const QString folder = Label1[size_t(k - 1)]->text();
    if (folder.isEmpty()) {
        // Without a folder the name would point at the root of the file system.
        tell(QStringLiteral("Percorso della Postazione %1 non impostato !").arg(k), int(ui::Icon::Exclamation));
        return;
    }
    // The mark is refreshed from the file system now, not trusted from when the window opened.
    RefreshMark(k);
    if (!CB1[size_t(k - 1)]->isChecked()) {
        tell(QStringLiteral("File non presente !"), int(ui::Icon::None));
        return;
    }
    const QString path = logPath(folder, k);
    ui::MessageBoxRequest ask;
    ask.text = QStringLiteral("Eliminare la cronologia della Postazione %1?\n%2\n"
                              "Il file e le chiamate importate saranno cancellati definitivamente.").arg(k).arg(path);
    ask.title = kProgramTitle;
    ask.buttons = ui::Buttons::YesNo;
    ask.icon = ui::Icon::Question;
    // "No" is the default, so pressing Enter does not delete anything.
    ask.defaultButton = 1;   // No
    if (p_.dialogs->messageBox(this, ask) != ui::AnswerYes)
        return;

    QFile file(path);
    // The file goes first and the table only after it, so a failed removal leaves both the file
    // and the imported calls in place.
    if (!file.remove()) {
        RefreshMark(k);
        tell(QStringLiteral("Impossibile eliminare il file:\n%1\n%2\nLe chiamate importate non sono state cancellate.")
                 .arg(path, file.errorString()),
             int(ui::Icon::Exclamation));
        return;
    }
    // The mark is refreshed before the table is emptied, so it shows the file as gone even if
    // emptying fails below.
    RefreshMark(k);
    try {
        p_.archive().emptyCounter(k);
        // Only a counter whose table was actually emptied is added to emptied_. If emptyCounter
        // fails, the file is already gone, which the message below reports.
        emptied_.push_back(k);
    } catch (const dao::Error& e) {
        tell(QStringLiteral("Il file è stato eliminato, ma le chiamate importate non sono state cancellate.\n%1")
                 .arg(e.description()),
             int(ui::Icon::Exclamation));
    }
}

void CancellaCronologia::Btn_Click()
{
    // Closing goes through reject, so the dialog's result is Rejected whatever was deleted.
    reject();
}

} // namespace quevstat
