/*
 * Reads and writes the display options kept in Configurazione: the call time, the call pop-up, the
 * screen size code and the display window's left edge. Every read goes through readFields, which
 * asks readConfigurazione for one field and yields nullopt when that read fails. Every save hands
 * saveConfigurazione a single field and its value. The conversions sit in pure helpers
 * (callSecondsFromText, callSecondsText, screenSizeCode) that need no database.
 */
#include "settings_common/DisplayOptions.h"

#include "platform/ui/Twips.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QRegularExpression>
#include <cmath>

namespace settings_common {

using settings::ConfigField;

namespace {
std::optional<settings::Configurazione> readFields(SettingsProgram& program, ConfigField field, QWidget* parent)
{
    return readConfigurazione(program, {field}, parent);
}
}  // namespace

std::optional<int> callSecondsFromText(const QString& typed)
{
    // Digits only, at most nine, so a sign, a decimal point or a unit fails here and any match
    // fits an int; "007" passes and reads as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int seconds = t.toInt();
    // The pattern already shuts out negatives; this bounds the value, so "0" and "61" are refused.
    if (seconds < 1 || seconds > 60)
        return std::nullopt;
    return seconds;
}

QString callSecondsText(const QVariant& storedMilliseconds)
{
    // A missing or Null field shows "0" rather than an empty box.
    if (!storedMilliseconds.isValid() || storedMilliseconds.isNull())
        return QStringLiteral("0");
    bool ok = false;
    const double ms = storedMilliseconds.toDouble(&ok);
    // A value that does not convert, or converts to infinity or NaN, also shows "0".
    if (!ok || !std::isfinite(ms))
        return QStringLiteral("0");
    // Truncation drops the fraction: 59999 ms gives 59.999 and shows "59".
    return QString::number(static_cast<long long>(std::trunc(ms / 1000.0)));
}

std::optional<QString> readCallTimeText(SettingsProgram& program, QWidget* parent)
{
    const auto c = readFields(program, ConfigField::tempochiamata, parent);
    if (!c)
        return std::nullopt;
    // An empty tempochiamata becomes an invalid QVariant, which callSecondsText shows as "0".
    return callSecondsText(c->tempochiamata ? QVariant(*c->tempochiamata) : QVariant());
}

bool saveCallTime(SettingsProgram& program, const QString& typed, QWidget* parent)
{
    const auto seconds = callSecondsFromText(typed);
    if (!seconds) {
        showMessage(program, {kCallTimeRangeMessage}, false, parent);
        return false;
    }
    // Seconds are stored as milliseconds in a double: typing 15 writes 15000.0.
    return saveConfigurazione(program, {{ConfigField::tempochiamata, double(*seconds) * 1000.0}}, parent);
}

std::optional<std::optional<bool>> readCallPopup(SettingsProgram& program, QWidget* parent)
{
    const auto c = readFields(program, ConfigField::avviso, parent);
    if (!c)
        return std::nullopt;
    return c->avviso;   // True only when it holds True; Null stays empty
}

bool saveCallPopup(SettingsProgram& program, bool show, QWidget* parent)
{
    return saveConfigurazione(program, {{ConfigField::avviso, show}}, parent);
}

int screenSizeCode(const settings::Configurazione& stored)
{
    const int code = stored.misuraFormWH.value_or(0);
    // Codes outside 1..3, such as 4 or -1, read as 0, the same as Null.
    return code >= 1 && code <= 3 ? code : 0;
}

std::optional<int> readScreenSize(SettingsProgram& program, QWidget* parent)
{
    const auto c = readFields(program, ConfigField::MisuraFormWH, parent);
    if (!c)
        return std::nullopt;
    return screenSizeCode(*c);
}

bool saveScreenSize(SettingsProgram& program, int code, QWidget* parent)
{
    if (code < 1 || code > 3)
        return false;
    return saveConfigurazione(program, {{ConfigField::MisuraFormWH, code}}, parent);
}

int secondScreenLeft(int primaryWidthPixels)
{
    // The result is in twips: a 1920-pixel primary screen gives 1920 × kTwipsPerPixel + 20, just
    // past its right edge.
    return primaryWidthPixels * ui::kTwipsPerPixel + 20;
}

std::optional<bool> readOnFirstScreen(SettingsProgram& program, QWidget* parent)
{
    const auto c = readFields(program, ConfigField::MisuraFormLeft, parent);
    if (!c)
        return std::nullopt;
    return c->misuraFormLeft && *c->misuraFormLeft == 0.0;
}

bool saveScreenLeft(SettingsProgram& program, int leftTwips, QWidget* parent)
{
    return saveConfigurazione(program, {{ConfigField::MisuraFormLeft, leftTwips}}, parent);
}

}  // namespace settings_common
