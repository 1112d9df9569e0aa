/*
 * Declares two QtTest classes whose private slots are test functions, which QtTest runs in the
 * order they are declared. Each slot whose name ends in _data builds the table of named rows that
 * the slot of the same name then runs once per row. The second class also keeps a temporary
 * directory and a helper that makes a database from a name and SQL text.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class TestJetSql : public QObject {
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void criterion();
    void translateErrors_data();
    void translateErrors();
    void selectCarriesRowid_data();
    void selectCarriesRowid();
    void like_data();
    void like();
    void collationOrder();
    void collationRules();
    void dateSerials();
};

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    /* QtTest calls init before every test function of this class and cleanup after it, so each
       test starts from what init prepares rather than from what an earlier test left. */
    void init();
    void cleanup();

    void openNeverCreates();
    void transactionCommitsOrUndoesAll();
    void openMatchesNameWithoutCase();
    void openRefusesOtherFiles();
    void openNamesWhatIsNoFile_data();
    void openNamesWhatIsNoFile();
    void openSetsRollbackJournal();
    void missingTableAndField();
    void fieldsCollection();
    void nullAndBooleanRules();
    void fieldNamesWithoutCase();
    void navigation();
    void storedOrderAfterUpdates();
    void addNewEditDelete();
    void editWritesOnlyChangedFields();
    void conversion_data();
    void conversion();
    void writeErrors();
    void orderAndCompareAsJet();
    void italianLettersFollowOneRule();
    void uniqueNamesForEveryLetter_data();
    void uniqueNamesForEveryLetter();
    void likeInQueries();
    void findFirstAndNoMatch();
    void dateLiteralQuery();
    void skippedMidnight_data();
    void skippedMidnight();
    void executeDeleteAll();
    void executeBindsEverything();
    void busyWaitsThenLocked();
    void busyWaitsForRelease();
    void readersAreNotBlocked();
    void dataControlRefresh();
    void recordsetModel();

private:
    QString makeDb(const QString& name, const char* sql);
    QTemporaryDir* dir_ = nullptr;
};
