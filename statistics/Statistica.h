#pragma once
// "Modulo Statistico": the start window of Quevstat. The user chooses a counter; the window shows
// the counter's log folder, imports its call log into the counter's table of "Statistica.mdb",
// lists the calls and the average time between them. A day can be listed alone; the listed calls
// can be printed through the report control, whose project can be designed; buttons open the
// counter folders window and the call-log deletion window.
#include "statistics/StatProgram.h"

#include <QDate>
#include <QFrame>
#include <QWidget>
#include <array>
#include <optional>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dao { class DataControl; class RecordsetModel; }
namespace report { class ReportControl; }

namespace quevstat {

// The banner of the window's top left corner, built into the program (drawn at build time).
inline const QString kBannerPicture = QStringLiteral(":/windows/statbanner.png");

struct ImportResult;

// A data grid with its caption bar above the rows.
class CaptionGrid : public QFrame {
    Q_OBJECT
public:
    CaptionGrid(const QString& caption, QWidget* parent);
    QLabel* caption = nullptr;
    QTableView* view = nullptr;
protected:
    void resizeEvent(QResizeEvent* e) override;
};

class Statistica : public QWidget {
    Q_OBJECT
public:
    explicit Statistica(StatProgram& program, QWidget* parent = nullptr);
    ~Statistica() override;

    // Handlers, named as the window's events.
    void Form_Load();
    void Postazione_ItemChosen(int index);
    void Importa_Click();
    void DP1_DayPicked();
    void PushButton1_Click();   // "....": list the day in Text2
    void PushButton2_Click();   // "Tutti": list every call
    void PushButton3_Click();   // the average interval of the listed calls
    void Btn_Click();
    void PercorsiPostazioni_Click();
    void PushButton6_Click();   // call-log deletion window
    void PushButton4_Click();   // print the listed calls
    void PushButton5_Click();   // design the report
    void ListLabel1_SupplyRecord(int userValue, int declarationsOnly, int* progress, int* lastRecord);
    void DeclareReportVariables();
    void DeclareReportFields();

    // Window-level values.
    int ChosenCounter = 0;          // 1..10 once a counter is chosen
    QString CounterTable;           // the table listed: that of the counter shown
    std::optional<QDate> ListedDay; // the day the list shows; none when it shows every call

    // Controls.
    std::array<QLabel*, 2> Label13{};
    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Postazione = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* Importa = nullptr;
    QPushButton* PercorsiPostazioni = nullptr;
    QPushButton* Btn = nullptr;
    CaptionGrid* grid = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QCalendarWidget* DP1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton6 = nullptr;
    // The list's rows and the printed records, read a page at a time; the sources come from the
    // archive (CallArchive), which does every other reading and writing of the window.
    dao::DataControl* Data2 = nullptr;
    dao::DataControl* Data9 = nullptr;
    report::ReportControl* ListLabel1 = nullptr;

    // The number of calls listed (0 before a counter is chosen).
    int listedRows() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Lists the calls of `table`, those of `day` only when one is given. On success the list's
    // table and day are noted: the average and the print read the same rows.
    bool showList(const QString& table, std::optional<QDate> day = std::nullopt);
    // What the list shows now.
    CallListing listing() const { return {listedTable_, ListedDay}; }
    // Lists the same table and day again and averages them afresh, after their calls changed
    // under the list (deleted).
    void ListAgain();
    void message(const QString& text, const QString& title, int icon);
    void databaseFailed(const QString& what, const QString& description);
    void importDone(const ImportResult& r);

    StatProgram& p_;
    dao::RecordsetModel* model_ = nullptr;
    QString listedTable_;   // the table the list shows ("" before the first list)
};

} // namespace quevstat
