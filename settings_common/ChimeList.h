#pragma once
// The list of chime sound files (table DinDon) that both settings generations keep alike: list the
// rows in stored order, copy the selected path into Configurazione.dindon, delete the selected row
// after a question, add a WAV file chosen in the file dialog, play the selected file to its end.
// The rows and their changes are the list's store (settings_data/ChimeRows.h); every database
// failure is told in the program's message window, and a failed change changes nothing.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
namespace dao { class DataControl; class RecordsetModel; }
namespace settings { class ChimeRows; }

namespace settings_common {

struct SettingsProgram;

class ChimeList : public QObject {
    Q_OBJECT
public:
    // `owner` is the window that shows the list: messages and dialogs open over it.
    ChimeList(SettingsProgram& program, QWidget* owner);
    ~ChimeList() override;

    // The data control the grid is bound to and the grid's model (one column, the path), as the
    // store hands them over.
    dao::DataControl* data() const;
    dao::RecordsetModel* model() const;

    // The file dialog's filter in this generation.
    static QString fileFilter(int generation);

    // Reads DinDon of the settings file afresh; false after a reported failure.
    bool load();
    int rowCount() const;
    // The path of the selected (current) row; empty without one.
    QString selectedPath() const;
    void selectRow(int row);

    // "Predefinito !": dindon of Configurazione := the selected path, then "DinDon predefinito
    // impostato !". Nothing at all with an empty list.
    bool setDefault();
    // "Cancella": asks "Cancello voce selezionata ?"; with "&Conferma" deletes the row, says
    // "Voce cancellata !" and reloads. Nothing at all with an empty list.
    bool removeSelected();
    // "Nuovo": the file dialog; a chosen file becomes a new row (no duplicate test) and the list is
    // reloaded. Cancelling adds nothing and says nothing; a failure is told and adds nothing.
    bool add();
    // "Prova il DinDon": plays the selected file to its end (nothing with an empty list; a file
    // that cannot be played gives no message).
    void preview();

    static const QString kDefaultSet;
    static const QString kDeleteQuestion;
    static const QString kDeleted;

private:
    bool reportFailure(const std::function<void()>& work);

    SettingsProgram& program_;
    QWidget* owner_;
    settings::ChimeRows* rows_;
};

}  // namespace settings_common
