#pragma once
// The test classes of the statistics program and its report layer; main.cpp runs them in turn.
#include <QObject>
#include <memory>

std::unique_ptr<QObject> makeCallLogTest();
std::unique_ptr<QObject> makeStatisticaTest();
std::unique_ptr<QObject> makeFoldersTest();
std::unique_ptr<QObject> makeDeletionTest();
std::unique_ptr<QObject> makeReportTest();
std::unique_ptr<QObject> makeShippedTest();
