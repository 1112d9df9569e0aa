/*
 * Converts a report project to and from its JSON text and reads or writes project files. toJson
 * writes every key. fromJson checks the format marker first, then fills each known key, gives
 * missing keys their defaults, and refuses the whole file at the first value it cannot use, with
 * the reason in Italian. loadProject turns each read error into a status before parsing.
 * saveProject serializes the project and hands the bytes to an atomic write.
 */
#include "platform/report/ReportProject.h"

#include "platform/files/TextFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace report {

namespace {

// fromJson compares this marker exactly; a file with any other value, or none, is refused as an
// unknown format.
const QString kFormat = QStringLiteral("Quevora report 1");

// Inverse of alignFrom; any value other than Center and Right is written as left.
QString alignName(Align a)
{
    switch (a) {
    case Align::Center: return QStringLiteral("centro");
    case Align::Right: return QStringLiteral("destra");
    default: return QStringLiteral("sinistra");
    }
}

// Case and surrounding spaces are ignored, so " Destra " reads as Right. An empty or missing value
// means left. Any other word gives nullopt, so the caller can refuse the column.
std::optional<Align> alignFrom(const QString& s)
{
    const QString t = s.trimmed().toLower();
    if (t.isEmpty() || t == u"sinistra")
        return Align::Left;
    if (t == u"centro")
        return Align::Center;
    if (t == u"destra")
        return Align::Right;
    return std::nullopt;
}

} // namespace

// Every key is written, defaults included, so fromJson accepts the result whenever each column has
// a non-empty field and a width within the limits. The text is indented for reading in an editor.
QByteArray toJson(const Project& p)
{
    QJsonObject o;
    o.insert(QStringLiteral("formato"), kFormat);
    o.insert(QStringLiteral("tipo"), p.kind);
    o.insert(QStringLiteral("titolo"), p.title);
    o.insert(QStringLiteral("sottotitolo"), p.subtitle);
    o.insert(QStringLiteral("riepilogo"), p.summary);
    o.insert(QStringLiteral("orientamento"), p.landscape ? QStringLiteral("orizzontale") : QStringLiteral("verticale"));
    QJsonArray cols;
    for (const Column& c : p.columns) {
        QJsonObject jc;
        jc.insert(QStringLiteral("campo"), c.field);
        jc.insert(QStringLiteral("intestazione"), c.heading);
        jc.insert(QStringLiteral("larghezza"), c.widthMm);
        jc.insert(QStringLiteral("allineamento"), alignName(c.align));
        cols.append(jc);
    }
    o.insert(QStringLiteral("colonne"), cols);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<Project> fromJson(const QByteArray& text, QString* error)
{
    // The reason is stored only when the caller asked for it, so error may be null.
    auto fail = [error](const QString& why) -> std::optional<Project> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &pe);
    if (pe.error != QJsonParseError::NoError)
        return fail(QStringLiteral("testo non valido (posizione %1: %2)").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("il file non è un progetto di stampa"));
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("formato")).toString() != kFormat)
        return fail(QStringLiteral("formato sconosciuto"));
    Project p;
    // A missing or non-integer kind falls back to the list kind; any other whole number is kept as
    // it is.
    p.kind = o.value(QStringLiteral("tipo")).toInt(kProjectKindList);
    p.title = o.value(QStringLiteral("titolo")).toString();
    p.subtitle = o.value(QStringLiteral("sottotitolo")).toString();
    p.summary = o.value(QStringLiteral("riepilogo")).toString();
    // A missing value or "verticale" means portrait; any other word is refused rather than read as
    // portrait.
    const QString orientation = o.value(QStringLiteral("orientamento")).toString().trimmed().toLower();
    if (orientation == u"orizzontale")
        p.landscape = true;
    else if (!orientation.isEmpty() && orientation != u"verticale")
        return fail(QStringLiteral("orientamento sconosciuto: %1").arg(orientation));
    const QJsonValue colsValue = o.value(QStringLiteral("colonne"));
    // An absent column list gives a project with no columns; a value of another type is an error.
    if (!colsValue.isUndefined() && !colsValue.isArray())
        return fail(QStringLiteral("\"colonne\" non è un elenco"));
    const QJsonArray cols = colsValue.toArray();
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (!cols[i].isObject())
            return fail(QStringLiteral("colonna %1 non valida").arg(i + 1));
        const QJsonObject jc = cols[i].toObject();
        Column c;
        // The field is trimmed, and a blank field refuses the file; messages number columns from
        // 1.
        c.field = jc.value(QStringLiteral("campo")).toString().trimmed();
        if (c.field.isEmpty())
            return fail(QStringLiteral("colonna %1 senza campo").arg(i + 1));
        // A missing heading repeats the field name. A missing width becomes 30 mm, and any width
        // must still lie between the limits.
        c.heading = jc.value(QStringLiteral("intestazione")).toString(c.field);
        c.widthMm = jc.value(QStringLiteral("larghezza")).toDouble(30);
        if (!std::isfinite(c.widthMm) || c.widthMm < kMinColumnMm || c.widthMm > kMaxColumnMm)
            return fail(QStringLiteral("colonna %1: larghezza fuori dai limiti (%2-%3 mm)")
                            .arg(i + 1).arg(kMinColumnMm).arg(kMaxColumnMm));
        const auto align = alignFrom(jc.value(QStringLiteral("allineamento")).toString());
        if (!align)
            return fail(QStringLiteral("colonna %1: allineamento sconosciuto").arg(i + 1));
        c.align = *align;
        p.columns.push_back(c);
    }
    return p;
}

LoadResult loadProject(const QString& path)
{
    LoadResult r;
    // Read as every file a person can name: a regular file only, opened without blocking, bounded.
    const files::ReadResult read = files::readFile(path, kMaxProjectBytes);
    // Missing is kept apart from the other failures and leaves error empty, so a caller can treat
    // an absent file differently from a broken one.
    switch (read.error) {
    case files::ReadError::None:
        break;
    case files::ReadError::Missing:
        r.status = LoadStatus::Missing;
        return r;
    case files::ReadError::NotRegular:
        r.status = LoadStatus::Malformed;
        r.error = QStringLiteral("non è un file");
        return r;
    case files::ReadError::TooLarge:
        r.status = LoadStatus::Malformed;
        r.error = QStringLiteral("file troppo grande");
        return r;
    case files::ReadError::Failed:
        r.status = LoadStatus::Unreadable;
        r.error = QStringLiteral("file non leggibile");
        return r;
    }
    const QByteArray& bytes = *read.bytes;
    // fromJson writes its reason straight into r.error, so a malformed file reports why it was
    // refused.
    const auto p = fromJson(bytes, &r.error);
    if (!p) {
        r.status = LoadStatus::Malformed;
        return r;
    }
    r.status = LoadStatus::Ok;
    r.project = *p;
    return r;
}

bool saveProject(const QString& path, const Project& project)
{
    return files::writeAtomically(path, toJson(project));
}

} // namespace report
