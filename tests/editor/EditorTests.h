#pragma once
// The test classes of the layout editor; main.cpp runs them one after the other.
#include <QObject>
#include <QString>
#include <memory>

std::unique_ptr<QObject> makeCRectTest();
std::unique_ptr<QObject> makeDragTest();
std::unique_ptr<QObject> makeWindowTest();
std::unique_ptr<QObject> makeSaveTest();
std::unique_ptr<QObject> makeStyleTest();
std::unique_ptr<QObject> makeGen3LayerTest();
std::unique_ptr<QObject> makeDragControllerTest();
std::unique_ptr<QObject> makeLayoutDocumentTest();

// The child process of the save kill test: saves the layout table over and over until killed.
int saveLoopChild(const QString& folder, const QString& table);

// The offscreen platform says at each drag that it cannot grab the pointer for real; the window's
// own grab still routes every event to it, which is what the tests drive. Called by each GUI test
// class's initTestCase (after the test library has installed its own message handler).
void quietGrabWarnings();
