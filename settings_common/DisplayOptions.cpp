#include "settings_common/DisplayOptions.h"

#include "platform/ui/Twips.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QRegularExpression>
#include <cmath>

namespace settings_common {

namespace {
const QString kTable = QStringLiteral("Configurazione");
const QString kCallTime = QStringLiteral("tempochiamata");
const QString kPopup = QStringLiteral("avviso");
const QString kScreenSize = QStringLiteral("MisuraFormWH");
const QString kScreenLeft = QStringLiteral("MisuraFormLeft");

std::optional<QVariant> readOne(SettingsProgram& program, const QString& field, QWidget* parent)
{
    const auto values = readSettings(program, kTable, {field}, parent);
    if (!values)
        return std::nullopt;
    return values->value(field);
}
}  // namespace

std::optional<int> callSecondsFromText(const QString& typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int seconds = t.toInt();
    if (seconds < 1 || seconds > 60)
        return std::nullopt;
    return seconds;
}

QString callSecondsText(const QVariant& storedMilliseconds)
{
    if (!storedMilliseconds.isValid() || storedMilliseconds.isNull())
        return QStringLiteral("0");
    bool ok = false;
    const double ms = storedMilliseconds.toDouble(&ok);
    if (!ok || !std::isfinite(ms))
        return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::trunc(ms / 1000.0)));
}

std::optional<QString> readCallTimeText(SettingsProgram& program, QWidget* parent)
{
    const auto v = readOne(program, kCallTime, parent);
    if (!v)
        return std::nullopt;
    return callSecondsText(*v);
}

bool saveCallTime(SettingsProgram& program, const QString& typed, QWidget* parent)
{
    const auto seconds = callSecondsFromText(typed);
    if (!seconds) {
        showMessage(program, {kCallTimeRangeMessage}, false, parent);
        return false;
    }
    return saveSettings(program, kTable, {{kCallTime, double(*seconds) * 1000.0}}, parent);
}

std::optional<std::optional<bool>> readCallPopup(SettingsProgram& program, QWidget* parent)
{
    const auto v = readOne(program, kPopup, parent);
    if (!v)
        return std::nullopt;
    if (!v->isValid() || v->isNull())
        return std::optional<bool>{};
    // True is -1; every other value is False.
    return std::optional<bool>{v->toLongLong() == -1};
}

bool saveCallPopup(SettingsProgram& program, bool show, QWidget* parent)
{
    return saveSettings(program, kTable, {{kPopup, show ? -1 : 0}}, parent);
}

std::optional<int> readScreenSize(SettingsProgram& program, QWidget* parent)
{
    const auto v = readOne(program, kScreenSize, parent);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const int code = v->toInt(&ok);
    return ok && code >= 1 && code <= 3 ? code : 0;
}

bool saveScreenSize(SettingsProgram& program, int code, QWidget* parent)
{
    if (code < 1 || code > 3)
        return false;
    return saveSettings(program, kTable, {{kScreenSize, code}}, parent);
}

int secondScreenLeft(int primaryWidthPixels)
{
    return primaryWidthPixels * ui::kTwipsPerPixel + 20;
}

std::optional<bool> readOnFirstScreen(SettingsProgram& program, QWidget* parent)
{
    const auto v = readOne(program, kScreenLeft, parent);
    if (!v)
        return std::nullopt;
    if (!v->isValid() || v->isNull())
        return false;
    bool ok = false;
    const double left = v->toDouble(&ok);
    return ok && left == 0.0;
}

bool saveScreenLeft(SettingsProgram& program, int leftTwips, QWidget* parent)
{
    return saveSettings(program, kTable, {{kScreenLeft, leftTwips}}, parent);
}

}  // namespace settings_common
