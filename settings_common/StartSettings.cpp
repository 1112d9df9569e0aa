/*
 * Loads and saves the start window's settings: the Avviso row through readFirstRow, readSettings
 * and saveSettings, and Configurazione through readConfigurazione and saveConfigurazione. Each of
 * these reports its own failures.
 */
#include "settings_common/StartSettings.h"

#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QFileInfo>

namespace settings_common {

namespace {
const QString kAvviso = QStringLiteral("Avviso");
const QString kFontBold = QStringLiteral("FontBold");
const QString kTipo = QStringLiteral("Tipo");
}  // namespace

StartSettings readStartSettings(SettingsProgram& program, QWidget* parent)
{
    StartSettings shown;
    // A file that cannot be read at all is told once; a missing table or field costs only its
    // own values.
    try {
        const QVariantMap avviso = readFirstRow(program.settingsFile(), kAvviso, {kFontBold});
        const QVariant bold = avviso.value(kFontBold);
        // Only -1, the value saveAutoStart writes for on, ticks the box; Null, 0 or any other
        // number leaves it clear.
        shown.autoStart = bold.isValid() && bold.toLongLong() == -1;
    } catch (const dao::Error& e) {
        reportDatabaseProblem(program, e, QFileInfo(program.settingsFile().path).fileName(), kAvviso, Access::Reading,
                              parent);
        // These numbers mean the file itself cannot be used, so Configurazione is not tried and
        // the user sees one message; a missing table, row or field goes on to it.
        const int n = e.number();
        if (n == dao::Error::FileNotFound || n == dao::Error::CannotOpen || n == dao::Error::Locked
            || n == dao::Error::IoError || n == dao::Error::UnfinishedWrite)
            return shown;
    }
    using settings::ConfigField;
    if (const auto c = readConfigurazione(
            program, {ConfigField::MisuraFormWH, ConfigField::NovantanoveSingle, ConfigField::NovantanoveStandard},
            parent)) {
        const int code = c->misuraFormWH.value_or(0);
        // Null reads as 0, and any code outside 1..3 shows as no option, e.g. 4 gives 0.
        shown.screenSize = code >= 1 && code <= 3 ? code : 0;
        shown.restartSingle = c->singleRestartsAfter99();
        shown.restartStandard = c->standardRestartsAfter99();
    }
    return shown;
}

bool saveAutoStart(SettingsProgram& program, bool on, QWidget* parent)
{
    return saveSettings(program, kAvviso, {{kFontBold, on ? -1 : 0}}, parent);
}

std::optional<bool> readChimeUsed(SettingsProgram& program, QWidget* parent)
{
    const auto avviso = readSettings(program, kAvviso, {kTipo}, parent);
    if (!avviso)
        return std::nullopt;
    const QVariant tipo = avviso->value(kTipo);
    // An invalid QVariant (Null) or any Tipo other than kChimeUsedTipo reads as not used.
    return tipo.isValid() && tipo.toInt() == kChimeUsedTipo;
}

bool saveChimeUsed(SettingsProgram& program, bool used, QWidget* parent)
{
    return saveSettings(program, kAvviso, {{kTipo, used ? kChimeUsedTipo : kChimeNotUsedTipo}}, parent);
}

std::optional<NumberingOption> numberingOption(int index, int counters)
{
    // With 2 counters the options are 0..3, so index 4 already gives nullopt; index 5 with 3
    // counters gives counter 5/2+1 = 3 with Standard numbering, since 5 is odd.
    if (index < 0 || index >= 2 * counters)
        return std::nullopt;
    return NumberingOption{index / 2 + 1, index % 2 == 0 ? settings::Numbering::Single : settings::Numbering::Standard};
}

bool saveRestartAfter99(SettingsProgram& program, bool single, bool standard, QWidget* parent)
{
    return saveConfigurazione(program,
                              {{settings::ConfigField::NovantanoveSingle, single},
                               {settings::ConfigField::NovantanoveStandard, standard}},
                              parent);
}

std::optional<int> screenLeftFor(int button, int primaryWidthPixels)
{
    // Button 0 is the primary screen at left 0; button 1 gets the left edge that secondScreenLeft
    // computes from the primary width.
    switch (button) {
    case 0: return 0;
    case 1: return secondScreenLeft(primaryWidthPixels);
    default: return std::nullopt;
    }
}

}  // namespace settings_common
