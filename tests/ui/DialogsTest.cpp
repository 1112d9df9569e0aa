#include "support/TestMain.h"
#include "support/FontDialogDriver.h"
#include "support/PathMessages.h"
#include "support/ScriptedDialogs.h"

#include "shared_windows/MsgForm.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QIntValidator>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <climits>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using testsupport::answerFontDialog;

namespace {

QPushButton* buttonWithText(QWidget* window, const QString& text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The room the text of a message box's label takes as the label lays it out and draws it: the
// widest of its lines and their height. The label lays a text that can be selected out in a text
// document; drawn first, so that it is laid out as shown.
QRect laidOut(const QLabel* label)
{
    const_cast<QLabel*>(label)->grab();
    const auto* document = label->findChild<QTextDocument*>();
    if (!document)
        return QRect(0, 0, INT_MAX / 4, INT_MAX / 4);
    qreal widest = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i)
            widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
    return QRect(0, 0, int(std::ceil(widest)), int(std::ceil(document->size().height())));
}

// The words that the label, as laid out and drawn, breaks between two lines where a line may not
// break (a blank, after a separator or a hyphen) though the word is no longer than a line: "word"
// here runs from one place where a line may break to the next.
QStringList shortWordsBroken(const QLabel* label)
{
    QStringList broken;
    const_cast<QLabel*>(label)->grab();
    const auto* document = label->findChild<QTextDocument*>();
    if (!document)
        return {QStringLiteral("(no text laid out)")};
    const QFontMetricsF fm(label->font());
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const QTextLayout* layout = b.layout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        auto mayBreakAt = [&](qsizetype at) {
            breaks.setPosition(at);
            return breaks.isAtBoundary();
        };
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype end = line.textStart() + line.textLength();
            if (end <= 0 || end >= text.size() || mayBreakAt(end))
                continue;
            qsizetype from = end - 1, to = end + 1;
            while (from > 0 && !mayBreakAt(from))
                --from;
            while (to < text.size() && !mayBreakAt(to))
                ++to;
            const QString word = text.mid(from, to - from);
            if (fm.horizontalAdvance(word.trimmed()) <= line.width())
                broken << word;
        }
    }
    return broken;
}

// What the user copies from a message box: the text selected in its label (all of it, with the
// keyboard, after a click into it), and the box's own copy when the focus is on a button.
struct Copied {
    QString selected;
    QString label;
    QString box;
};

Copied copyFrom(QMessageBox* box)
{
    Copied c;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return c;
    QGuiApplication::clipboard()->clear();
    label->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    c.selected = label->selectedText().replace(QChar::ParagraphSeparator, u'\n');
    c.label = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    QAbstractButton* button = box->buttons().first();
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    c.box = QGuiApplication::clipboard()->text();
    return c;
}

// A message box as the user meets it: the text its label shows, the label's room (empty when the
// label does not lie wholly inside the box), the room the label's lines take as laid out, what the
// user copies from it, and the answer.
struct ShownBox {
    QString drawn;
    QRect box;
    QRect need;
    int width = 0;           // the box's
    int usualWidth = 0;      // the width Qt gives a box whose text it wraps: half the screen, at most 500 px
    QStringList shortWordsBroken;
    Copied copied;
    int answer = -1;
};

ShownBox showMessageBox(const ui::MessageBoxRequest& request)
{
    ShownBox s;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        poll.stop();
        if (const auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            s.drawn = label->text();
            s.box = label->contentsRect();
            s.need = laidOut(label);
            s.shortWordsBroken = shortWordsBroken(label);
            if (!shown->rect().contains(QRect(label->mapTo(shown, QPoint(0, 0)), label->size())))
                s.box = QRect();
        }
        s.width = shown->width();
        s.usualWidth = std::min(shown->screen()->availableGeometry().width() / 2, 500);
        s.copied = copyFrom(shown);
        shown->buttons().first()->click();
    });
    poll.start(10);
    ui::WidgetDialogs d;
    s.answer = d.messageBox(nullptr, request);
    return s;
}

// Every line the box lays out fits its label (the lines' height, a real number, rounded up may
// pass the label's by a pixel); the box is no wider than Qt makes a box whose text it wraps,
// however long a word the text holds; and a line breaks inside a word only where the word is
// longer than the line.
void verifyFits(const ShownBox& s)
{
    QVERIFY2(s.need.width() <= s.box.width() && s.need.height() <= s.box.height() + 1,
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(s.need.width()).arg(s.need.height()).arg(s.box.width()).arg(s.box.height())));
    QVERIFY2(s.width <= s.usualWidth,
             qPrintable(QStringLiteral("the box is %1 px wide, its usual width %2 px").arg(s.width).arg(s.usualWidth)));
    QVERIFY2(s.shortWordsBroken.isEmpty(),
             qPrintable(QStringLiteral("broken in their middle: ") + s.shortWordsBroken.join(QStringLiteral(", "))));
}

// A modal window that counts what a real showing would run.
class CountingDialog : public QDialog {
public:
    int shows = 0;
    int activations = 0;
protected:
    void showEvent(QShowEvent* e) override
    {
        ++shows;
        QDialog::showEvent(e);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++activations;
        return QDialog::event(e);
    }
};


} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void answerCodes_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("Ok") << int(ui::Buttons::Ok) << QList<int>{1, 0};
        QTest::newRow("OkCancel") << int(ui::Buttons::OkCancel) << QList<int>{1, 2, 0};
        QTest::newRow("YesNo") << int(ui::Buttons::YesNo) << QList<int>{6, 7, 0};
        QTest::newRow("YesNoCancel") << int(ui::Buttons::YesNoCancel) << QList<int>{6, 7, 2, 0};
        QTest::newRow("RetryCancel") << int(ui::Buttons::RetryCancel) << QList<int>{4, 2, 0};
    }
    void answerCodes()
    {
        QFETCH(int, buttons);
        QFETCH(QList<int>, answers);
        for (int i = 0; i < answers.size(); ++i)
            QCOMPARE(ui::answerFor(ui::Buttons(buttons), i), answers[i]);
        QCOMPARE(ui::answerFor(ui::Buttons(buttons), -1), 0);
    }

    void fileFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one pair") << "Immagini|*.jpg" << "Immagini (*.jpg)";
        QTest::newRow("several patterns") << "Immagini|*.jpg;*.bmp;*.gif" << "Immagini (*.jpg *.bmp *.gif)";
        QTest::newRow("two pairs") << "Suoni (*.wav)|*.wav|Tutti i file|*.*" << "Suoni (*.wav);;Tutti i file (*.*)";
        QTest::newRow("already Qt") << "Video (*.wmv *.avi)" << "Video (*.wmv *.avi)";
        QTest::newRow("empty") << "" << "";
    }
    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(ui::toQtFilter(filter), qt);
    }

    void messageBoxDefaultsToThePreselectedButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("Ok") << int(ui::Buttons::Ok) << 0 << 1;
        QTest::newRow("OkCancel") << int(ui::Buttons::OkCancel) << 0 << 1;
        QTest::newRow("OkCancel, Cancel preselected") << int(ui::Buttons::OkCancel) << 1 << 2;
        QTest::newRow("YesNo") << int(ui::Buttons::YesNo) << 0 << 6;
        QTest::newRow("YesNo, No preselected") << int(ui::Buttons::YesNo) << 1 << 7;
        QTest::newRow("YesNoCancel, Cancel preselected") << int(ui::Buttons::YesNoCancel) << 2 << 2;
        QTest::newRow("RetryCancel") << int(ui::Buttons::RetryCancel) << 0 << 4;
        QTest::newRow("out of range is the first") << int(ui::Buttons::YesNo) << 5 << 6;
    }
    void messageBoxDefaultsToThePreselectedButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        testsupport::ScriptedDialogs d;
        ui::MessageBoxRequest r;
        r.text = QStringLiteral("Vuoi uscire?");
        r.buttons = ui::Buttons(buttons);
        r.defaultButton = defaultButton;
        QCOMPARE(d.messageBox(nullptr, r), answer);
    }

    void messageBoxesAreAnsweredInOrderAndRecorded()
    {
        testsupport::ScriptedDialogs d;
        QCOMPARE(d.lastMessage(), QString());
        d.messageAnswers = {ui::AnswerNo, ui::AnswerCancel};
        ui::MessageBoxRequest r{QStringLiteral("Primo"), QStringLiteral("Quevora3"), ui::Buttons::YesNo,
                                ui::Icon::Question, 0};
        QCOMPARE(d.messageBox(nullptr, r), 7);
        r.text = QStringLiteral("Secondo");
        r.buttons = ui::Buttons::OkCancel;
        QCOMPARE(d.messageBox(nullptr, r), 2);
        r.text = QStringLiteral("Terzo");
        QCOMPARE(d.messageBox(nullptr, r), 1);   // queue empty: the preselected button
        QCOMPARE(d.count(QStringLiteral("messageBox")), 3);
        QCOMPARE(d.lastMessage(), QStringLiteral("Terzo"));
        QCOMPARE(d.shown[0].message.text, QStringLiteral("Primo"));
        QCOMPARE(d.shown[0].message.title, QStringLiteral("Quevora3"));
        QCOMPARE(d.shown[0].message.icon, ui::Icon::Question);
        QCOMPARE(d.shown[0].message.buttons, ui::Buttons::YesNo);
    }

    void commonDialogsAnswerFromTheirQueues()
    {
        testsupport::ScriptedDialogs d;
        d.folderAnswers = {QStringLiteral("/srv/condivisa"), std::nullopt};
        d.fileAnswers = {QStringLiteral("/tmp/din.wav")};
        d.colorAnswers = {QColor(1, 2, 3)};
        d.fontAnswers = {QFont(QStringLiteral("DejaVu Sans"), 14)};

        QCOMPARE(d.browseForFolder(nullptr, QStringLiteral("Cartella"), QStringLiteral("/srv")),
                 std::optional<QString>(QStringLiteral("/srv/condivisa")));
        QCOMPARE(d.browseForFolder(nullptr, QStringLiteral("Cartella"), {}), std::optional<QString>());
        QCOMPARE(d.browseForFolder(nullptr, QStringLiteral("Cartella"), {}), std::optional<QString>());
        QCOMPARE(d.openFileName(nullptr, QStringLiteral("Suono"), QStringLiteral("/tmp"), QStringLiteral("*.wav")),
                 std::optional<QString>(QStringLiteral("/tmp/din.wav")));
        QCOMPARE(d.openFileName(nullptr, QStringLiteral("Suono"), {}, {}), std::optional<QString>());
        QCOMPARE(d.chooseColor(nullptr, Qt::white), std::optional<QColor>(QColor(1, 2, 3)));
        QCOMPARE(d.chooseColor(nullptr, Qt::white), std::optional<QColor>());
        const std::optional<QFont> font = d.chooseFont(nullptr, QFont());
        QVERIFY(font);
        QCOMPARE(font->pointSize(), 14);
        QCOMPARE(d.chooseFont(nullptr, QFont()), std::optional<QFont>());

        QCOMPARE(d.count(QStringLiteral("folder")), 3);
        QCOMPARE(d.count(QStringLiteral("file")), 2);
        QCOMPARE(d.count(QStringLiteral("color")), 2);
        QCOMPARE(d.count(QStringLiteral("font")), 2);
        QCOMPARE(d.shown[0].message.title, QStringLiteral("Cartella"));
        QCOMPARE(d.shown[0].texts, QStringList{QStringLiteral("/srv")});
        QCOMPARE(d.shown[3].texts, (QStringList{QStringLiteral("/tmp"), QStringLiteral("*.wav")}));
    }

    void msgFormShowsTheFilledLinesOnly_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << QStringList{QStringLiteral("Memorizzazione effettuata !")};
        QTest::newRow("two lines") << QStringList{QStringLiteral("Uno"), QStringLiteral("Due")};
        QTest::newRow("five lines") << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                   QStringLiteral("4"), QStringLiteral("5")};
    }
    void msgFormShowsTheFilledLinesOnly()
    {
        QFETCH(QStringList, lines);
        testsupport::ScriptedDialogs d;
        QList<bool> visible;
        d.modalResponders.push_back([&visible](QDialog* w) {
            for (int i = 0; i < 5; ++i)
                visible << w->findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(i))->isVisible();
        });
        QCOMPARE(showMsgForm(d, lines), 7);

        QCOMPARE(d.count(QStringLiteral("modal")), 1);
        QCOMPARE(d.shown[0].windowName, QStringLiteral("MsgForm"));
        const QStringList expected = QStringList{QStringLiteral("Messaggio x te  da QUEVORA 2")} + lines
                                     + QStringList{QStringLiteral("C&hiudi")};
        QCOMPARE(d.shown[0].texts, expected);
        QCOMPARE(visible.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(visible[i], i < lines.size());
    }

    // The display server and the console caption the confirm button " &Conferma", the settings
    // programs "&Conferma"; both generations' looks.
    void msgFormButtons_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("click");     // "" clicks nothing
        QTest::addColumn<int>("answer");
        for (int g : {2, 3})
            for (bool settings : {false, true}) {
                if (g == 3 && !settings)
                    continue;   // only a settings program has the generation-3 look
                const QByteArray p = QByteArray(settings ? "settings" : "office") + " gen " + QByteArray::number(g) + ": ";
                const QString conferma = settings ? QStringLiteral("&Conferma") : QStringLiteral(" &Conferma");
                QTest::newRow(p + "Chiudi") << g << settings << false << "C&hiudi" << 7;
                QTest::newRow(p + "Conferma") << g << settings << true << conferma << 8;
                QTest::newRow(p + "Chiudi beside Conferma") << g << settings << true << "C&hiudi" << 7;
                QTest::newRow(p + "nothing clicked") << g << settings << false << "" << 7;
                QTest::newRow(p + "nothing clicked with Conferma") << g << settings << true << "" << 7;
            }
    }
    void msgFormButtons()
    {
        QFETCH(int, generation);
        QFETCH(bool, settings);
        QFETCH(bool, confirm);
        QFETCH(QString, click);
        QFETCH(int, answer);
        testsupport::ScriptedDialogs d;
        bool found = click.isEmpty();
        QString confirmCaption;
        int windowAnswer = -1;
        d.modalResponders.push_back([&](QDialog* w) {
            auto* form = static_cast<MsgForm*>(w);
            confirmCaption = form->PB1[1]->text();
            if (QPushButton* b = click.isEmpty() ? nullptr : buttonWithText(w, click)) {
                found = true;
                QTest::mouseClick(b, Qt::LeftButton);
            }
            windowAnswer = form->answer();
        });
        QCOMPARE(showMsgForm(d, {QStringLiteral("Salvataggio effettuato !")}, confirm, nullptr,
                             generation == 2 ? settings::kGeneration2 : settings::kGeneration3,
                             settings ? MsgFormOwner::Settings : MsgFormOwner::Office),
                 answer);
        QVERIFY(found);
        QCOMPARE(windowAnswer, answer);
        const QString expected = settings ? QStringLiteral("&Conferma") : QStringLiteral(" &Conferma");
        QCOMPARE(confirmCaption, expected);
        QCOMPARE(d.shown[0].texts.contains(expected), confirm);
    }

    void modalWindowLeftOpenIsRejected()
    {
        testsupport::ScriptedDialogs d;
        MsgForm form;
        QCOMPARE(d.execModal(&form), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.answer(), 7);   // no button was pressed: it counts as "C&hiudi"
    }

    void execModalReturnsTheWindowsResult_data()
    {
        QTest::addColumn<int>("doneWith");   // -1: the responder does nothing
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted) << 1;
        QTest::newRow("rejected") << int(QDialog::Rejected) << 0;
        QTest::newRow("own code") << 36 << 36;
        QTest::newRow("left open") << -1 << 0;
    }
    void execModalReturnsTheWindowsResult()
    {
        QFETCH(int, doneWith);
        QFETCH(int, result);
        testsupport::ScriptedDialogs d;
        d.modalResponders.push_back([doneWith](QDialog* w) {
            if (doneWith >= 0)
                w->done(doneWith);
        });
        QDialog dialog;
        dialog.setResult(77);   // a stale result from an earlier showing does not leak through
        QCOMPARE(d.execModal(&dialog), result);
        QVERIFY(!dialog.isVisible());
    }

    void execModalRunsShowAndActivation()
    {
        testsupport::ScriptedDialogs d;
        CountingDialog dialog;
        dialog.setObjectName(QStringLiteral("FormUscita"));
        int showsSeen = -1, activationsSeen = -1;
        bool visibleSeen = false;
        d.modalResponders.push_back([&](QDialog*) {
            showsSeen = dialog.shows;
            activationsSeen = dialog.activations;
            visibleSeen = dialog.isVisible();
        });
        d.execModal(&dialog);
        QCOMPARE(showsSeen, 1);
        QVERIFY(activationsSeen >= 1);
        QVERIFY(visibleSeen);
        QCOMPARE(d.shown.back().windowName, QStringLiteral("FormUscita"));
    }

    void responderCanTypeAndOpenFurtherDialogs()
    {
        testsupport::ScriptedDialogs d;
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("boxinputta"));
        auto* edit = new QLineEdit(&dialog);
        auto* label = new QLabel(QStringLiteral("Numero:"), &dialog);
        auto* hidden = new QLabel(QStringLiteral("nascosta"), &dialog);
        hidden->hide();
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
            if (d.messageBox(&dialog, {QStringLiteral("Confermi ") + edit->text() + QLatin1Char('?'),
                                       {}, ui::Buttons::YesNo, ui::Icon::Question, 0}) == ui::AnswerYes)
                dialog.accept();
        });
        Q_UNUSED(label);
        d.messageAnswers = {ui::AnswerYes};
        d.modalResponders.push_back([&](QDialog* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>(), QStringLiteral("42"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(d.execModal(&dialog), int(QDialog::Accepted));
        QCOMPARE(d.shown.size(), size_t(2));
        QCOMPARE(d.shown[0].kind, QStringLiteral("modal"));
        QCOMPARE(d.shown[0].texts, (QStringList{QStringLiteral("Numero:"), QStringLiteral("OK")}));
        QCOMPARE(d.shown[1].kind, QStringLiteral("messageBox"));
        QCOMPARE(d.lastMessage(), QStringLiteral("Confermi 42?"));
    }

    void respondersAreUsedOnePerShowing()
    {
        testsupport::ScriptedDialogs d;
        int calls = 0;
        d.modalResponders.push_back([&](QDialog* w) { ++calls; w->accept(); });
        QDialog a, b;
        QCOMPARE(d.execModal(&a), 1);
        QCOMPARE(d.execModal(&b), 0);   // no responder left: rejected
        QCOMPARE(calls, 1);
        QVERIFY(d.modalResponders.empty());
    }

    void windowThatDeletesItselfOnClose()
    {
        testsupport::ScriptedDialogs d;
        auto* dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QDialog> guard(dialog);
        d.modalResponders.push_back([](QDialog* w) { w->done(5); });
        QCOMPARE(d.execModal(dialog), 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // The real font dialog opens on the font's own style and gives back, unchanged, what the user
    // left alone: OK at once returns the font, a new size alone changes only the size.
    void fontDialogKeepsWhatTheUserLeft_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("style");   // the style the dialog shows
        QTest::newRow("Sans regular") << "DejaVu Sans" << 12.0 << false << false << "Book";
        QTest::newRow("Sans bold") << "DejaVu Sans" << 12.0 << true << false << "Bold";
        QTest::newRow("Sans oblique") << "DejaVu Sans" << 9.75 << false << true << "Oblique";
        QTest::newRow("Sans bold oblique") << "DejaVu Sans" << 36.0 << true << true << "Bold Oblique";
        QTest::newRow("Serif regular") << "DejaVu Serif" << 8.25 << false << false << "Book";
        QTest::newRow("Serif italic") << "DejaVu Serif" << 14.0 << false << true << "Italic";
        QTest::newRow("Serif bold italic") << "DejaVu Serif" << 72.0 << true << true << "Bold Italic";
    }
    void fontDialogKeepsWhatTheUserLeft()
    {
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, style);
        if (!QFontDatabase::families().contains(family))
            QSKIP("the DejaVu fonts are not installed");
        QFont initial(family);
        initial.setPointSizeF(size);
        initial.setBold(bold);
        initial.setItalic(italic);
        ui::WidgetDialogs d;
        for (const QString& typed : {QString(), QStringLiteral("20")}) {
            QString shown;
            answerFontDialog(typed, &shown);
            const std::optional<QFont> f = d.chooseFont(nullptr, initial);
            QVERIFY(f);
            QCOMPARE(shown, style);
            QCOMPARE(f->family(), family);
            QCOMPARE(f->bold(), bold);
            QCOMPARE(f->italic(), italic);
            QCOMPARE(f->pointSizeF(), typed.isEmpty() ? size : 20.0);
        }
    }

    // A message box shows a long path whole, and the words after it (why the file cannot be
    // used): every line it draws fits its text's box, and what it draws is the text it was given.
    // (The box breaks a word longer than its line anywhere: its lines are measured as it lays
    // them out.)
    void messageBoxShowsLongPathsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QString folder = QStringLiteral("/srv");
        while (folder.size() < 200)
            folder += QStringLiteral("/uffici_comunali_anagrafe");
        QString windows = QStringLiteral("C:");
        while (windows.size() < 200)
            windows += QStringLiteral("\\Programmi_Sportelli_Comunali");
        QTest::newRow("held database, generation 2")
            << QStringLiteral("Modulo FrontEnd: Impossibile aprire il file '%1/QV2.mdb': il file è bloccato da un altro "
                              "programma.").arg(folder);
        QTest::newRow("folder on a line of its own")
            << QStringLiteral("Impossibile leggere la cartella\n%1\nVerificare il percorso.").arg(folder);
        QTest::newRow("folder with backslashes")
            << QStringLiteral("Archivio %1\\Statistica.mdb danneggiato o non valido !").arg(windows);
        QTest::newRow("a word with no separator")
            << QStringLiteral("Nome %1 non valido.").arg(QString(220, QLatin1Char('x')));
        QTest::newRow("short message") << QStringLiteral("Archivio QV2.mdb bloccato da un altro programma !");
    }
    void messageBoxShowsLongPathsWhole()
    {
        QFETCH(QString, text);
        ui::MessageBoxRequest request;
        request.text = text;
        const ShownBox shown = showMessageBox(request);
        QVERIFY(!shown.drawn.isEmpty());
        QCOMPARE(shown.drawn, text);
        verifyFits(shown);
        if (text.size() < 60)
            QCOMPARE(shown.drawn, text);
    }

    // A message box naming a file in any folder a site may use, for every reason the database
    // layer gives: the box shows the text it was given, every line within its label, and what the
    // user copies from it, by selecting the text or with Ctrl+C on the box, is that text.
    void messageBoxIsCopiedAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        for (const testsupport::SiteFolder& f : testsupport::siteFolders()) {
            for (const testsupport::DatabaseTrouble& t : testsupport::databaseTroubles())
                if (t.namesPath)
                    QTest::addRow("%s, %s", qPrintable(t.what), qPrintable(f.what))
                        << QStringLiteral("Modulo FrontEnd: ") + t.text(f.path);
            QTest::addRow("a picture, %s", qPrintable(f.what))
                << QStringLiteral("Il file non contiene un'immagine leggibile:\n%1/foto dell'ufficio.jpg").arg(f.path);
        }
    }
    void messageBoxIsCopiedAsGiven()
    {
        QFETCH(QString, text);
        ui::MessageBoxRequest request;
        request.text = text;
        request.icon = ui::Icon::Critical;
        const ShownBox shown = showMessageBox(request);
        QCOMPARE(shown.answer, int(ui::AnswerOk));
        QCOMPARE(shown.drawn, text);
        verifyFits(shown);
        QCOMPARE(shown.copied.selected, text);
        QCOMPARE(shown.copied.label, text);
        QCOMPARE(shown.copied.box, text);
    }

    // A family the font database does not list (a site's own font name) comes back as spelt.
    void fontDialogKeepsAnUnknownFamily()
    {
        QFont initial(QStringLiteral("Carattere Inesistente"));
        initial.setPointSizeF(11.25);
        initial.setBold(true);
        ui::WidgetDialogs d;
        QString shown;
        answerFontDialog(QString(), &shown);
        const std::optional<QFont> f = d.chooseFont(nullptr, initial);
        QVERIFY(f);
        QCOMPARE(f->family(), QStringLiteral("Carattere Inesistente"));
        QVERIFY(f->bold());
        QVERIFY(!f->italic());
        QCOMPARE(f->pointSizeF(), 11.25);
    }
};

QUEVORA_TEST(DialogsTest)

#include "DialogsTest.moc"
