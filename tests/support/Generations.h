#pragma once
// The two settings generations as a test runs its cases over both: by number, and as a data column
// with one row each, named as the settings files are ("QV2", "QV3").
#include "settings_data/Generation.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(const settings::Generation*)

namespace testsupport {

// Generation 2 or 3 by its number (any other number is generation 3).
inline const settings::Generation& generationOf(int number)
{
    return number == 2 ? settings::kGeneration2 : settings::kGeneration3;
}

// A column "generation" holding the number 2 or 3, one row per generation.
inline void addGenerationNumbers()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("QV2") << 2;
    QTest::newRow("QV3") << 3;
}

// A column "generation" holding the generation itself, one row per generation.
inline void addGenerations()
{
    QTest::addColumn<const settings::Generation*>("generation");
    QTest::newRow("QV2") << &settings::kGeneration2;
    QTest::newRow("QV3") << &settings::kGeneration3;
}

}  // namespace testsupport
