#pragma once
// The test classes of the layout editor; main.cpp runs them one after the other.
#include <QObject>
#include <memory>

std::unique_ptr<QObject> makeCRectTest();
