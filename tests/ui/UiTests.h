#pragma once
// The test classes of platform/ui; main.cpp runs them one after the other.
#include <QObject>
#include <memory>
#include <vector>

std::unique_ptr<QObject> makeTwipsTest();
std::unique_ptr<QObject> makeBuildersTest();
std::unique_ptr<QObject> makeColorsTest();
std::unique_ptr<QObject> makeDialogsTest();
std::unique_ptr<QObject> makeSingleCopyTest();
std::unique_ptr<QObject> makeSharedWindowsTest();
std::unique_ptr<QObject> makeWarmUpTest();
std::unique_ptr<QObject> makePicturesTest();
std::unique_ptr<QObject> makeProgramStartTest();
// Changes the language and the default locale: runs last.
std::unique_ptr<QObject> makeLocaleTest();

// The child process of the single-copy test: takes the lock, reports "locked" or "refused" on
// stdout, then holds it until a line arrives on stdin (or the process is killed).
int holdLockChild(const char* folder, const char* key);

// The child process of the warm-up test: starts as a program does (a warm-up, then the application
// object) and prints the file of every font of the URW families that fontconfig lists, one a line.
int listFontsChild();

// The child process of the warm-up test: a warm-up made long before the application object.
int warmUpBeforeApplicationChild(const char* picture);

// The child process of the start test: a program's start with the application name and the
// single-copy key given ("-" for none), then what it left on stdout, one fact a line.
int programStartChild(const char* name, const char* key);
