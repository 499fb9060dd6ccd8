/*
 * Turns the bytes of one routing file into rows shaped for a database table. ReadRoutingFile
 * settles the encoding, cuts the bytes into lines and hands each non-empty one to a Reader, which
 * takes "#" lines as header definitions and the rest as data. The first data line is the turning
 * point: the header must be complete by then, and the file's columns are matched against the
 * table's. A problem is thrown as a LineError and caught in ReadRoutingFile, which adds the line
 * number and drops the rows.
 */
#include "shipping/dpd/RoutingReader.h"

#include <QDate>
#include <QStringDecoder>

#include <optional>

namespace vx::shipping::dpd {

namespace {

constexpr int kMaxFields = 16;

// Carries only the bare reason; the throwing code does not know the line number, which
// ReadRoutingFile puts in front.
struct LineError {
    QString text;
};

// Judged over the whole file, so one encoding holds for all its lines; pure ASCII counts as UTF-8.
bool validUtf8(const QByteArray& bytes) {
    QStringDecoder d(QStringDecoder::Utf8);
    const QString text = d.decode(bytes);  // the decoder works when its result is taken
    return !d.hasError();
}

// Bytes a carrier's text file never holds: controls but TAB and the line ends, and the bytes
// Windows-1252 leaves undefined when the file is read that way.
bool badByte(unsigned char b, bool utf8) {
    if (b == '\t' || b == '\r' || b == '\n')
        return false;
    if (b < 0x20 || b == 0x7F)
        return true;
    // In UTF-8 these five values are legitimate continuation bytes, so they are refused only under
    // Windows-1252.
    return !utf8 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
}

QString decode(const QByteArray& line, bool utf8) {
    if (utf8)
        return QString::fromUtf8(line);
    QStringDecoder d("windows-1252");
    return d.decode(line);
}

QString routingReaderLineError(int line, const QString& text) {
    return QStringLiteral("Fehler in Zeile: ") + QString::number(line) + QLatin1Char('\r') + text +
           QLatin1Char('!');
}

QString fieldError(const QString& name, const QString& value) {
    return QStringLiteral("Fehler in Feld \"") + name + QStringLiteral("\" (") + value +
           QLatin1Char(')');
}

// Keeps the state of one file between its lines. The columns are held by reference, so the
// caller's vector must outlive the reader.
class Reader {
public:
    Reader(RoutingKind kind, const std::vector<RoutingColumn>& columns, const QString& path,
           bool headerOnly)
        : kind_(kind), columns_(columns), path_(path), headerOnly_(headerOnly) {}

    // False at the first data line of a header-only read.
    bool line(const QString& text) {
        if (text.startsWith(QLatin1Char('#'))) {
            header(text.mid(1));
            return true;
        }
        // Runs once, before the first data line is used. A "#" line further down still goes
        // through header(), but the column choice made here stands.
        if (!started_) {
            checkHeader();
            started_ = true;
            // Leaves before the columns are matched, so a header-only read that meets data returns
            // neither fields nor notices about dropped columns.
            if (headerOnly_)
                return false;
            keepKnownColumns();
        }
        data(text);
        return true;
    }

    // Covers the file that ended without a data line, whose header nobody has checked yet. Such a
    // file passes only as a header-only read or as service texts.
    void finish() {
        if (!started_) {
            checkHeader();
            if (!headerOnly_ && kind_ != RoutingKind::ServiceInfo)
                throw LineError{QStringLiteral("Datei unvollständig")};
        }
    }

    RoutingFile file;
    QStringList notices;

private:
    void header(const QString& rest) {
        QString key, value;
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        // Both "#VERSION: 20240101" and "#VERSION 20240101" give the key VERSION and the value
        // 20240101. A colon takes precedence over a blank; a line that starts with the colon, or
        // has neither, is an error.
        if (colon > 0) {
            key = rest.left(colon);
            value = rest.mid(colon + 1);
            if (value.startsWith(QLatin1Char(' ')))
                value.remove(0, 1);
        } else if (colon < 0 && blank > 0) {
            key = rest.left(blank);
            value = rest.mid(blank + 1);
        } else {
            throw LineError{QStringLiteral("Keine gültige Definitionsbezeichnung gefunden")};
        }
        key = key.trimmed().toUpper();
        // Other keys are skipped silently. FILENAME is compared when present, but checkHeader does
        // not demand it.
        if (key == QLatin1String("FILENAME")) {
            QString name = value;
            while (name.endsWith(QLatin1Char(' ')))
                name.chop(1);
            name = name.toUpper();
            if (name != RoutingKindName(kind_))
                throw LineError{QStringLiteral("Dateinamenkonflikt: ") + RoutingKindName(kind_) +
                                QStringLiteral(" / ") + name};
        } else if (key == QLatin1String("VERSION")) {
            file.version = date(value);
        } else if (key == QLatin1String("EXPIRATION")) {
            file.expiration = date(value);
        } else if (key == QLatin1String("FIELDS")) {
            QStringList names = value.split(QLatin1Char('|'));
            // "A|B|" splits into "A", "B" and an empty text, which goes here. A split gives at
            // least one element, so there is one to remove.
            names.removeLast();  // after the last "|"
            if (names.size() > kMaxFields)
                throw LineError{QStringLiteral("Mehr als 16 Felder in der Datei \"") + path_ +
                                QLatin1Char('"')};
            // Hyphens are dropped before names are compared: "Begin-PostCode" would match the
            // column BeginPostCode.
            for (QString& n : names)
                n.remove(QLatin1Char('-'));
            fileFields_ = names;
            haveFields_ = true;
        }
    }

    static QString date(const QString& value) {
        const QString v = value.trimmed();
        if (!RoutingDate(v).isValid())
            throw LineError{QStringLiteral("Ungültiges Datum")};
        return v;
    }

    void checkHeader() {
        if (file.version.isEmpty())
            throw LineError{QStringLiteral("Versions-Info fehlt")};
        if (file.expiration.isEmpty())
            throw LineError{QStringLiteral("Ablauf-Info fehlt")};
        if (!haveFields_)
            throw LineError{QStringLiteral("Feldinformationen fehlen")};
    }

    // Nothing and 0 differ: nothing means the table has no such column, 0 that the column takes a
    // value of any length.
    std::optional<int> sizeOf(const QString& name) const {
        for (const RoutingColumn& c : columns_) {
            if (c.first.compare(name, Qt::CaseInsensitive) == 0)
                return c.second;
        }
        return std::nullopt;
    }

    // Fills kept_ and file.fields in step: entry i of both describes column i of a finished row.
    // With file fields A, X, B and a table that knows A and B, kept_ becomes 0, 2 and X ends up as
    // a notice.
    void keepKnownColumns() {
        if (kind_ == RoutingKind::ServiceInfo)
            return;
        for (qsizetype i = 0; i < fileFields_.size(); ++i) {
            const QString& name = fileFields_[i];
            if (!sizeOf(name)) {
                notices << QStringLiteral("Unbekanntes Feld: ") + name;
                continue;
            }
            kept_.push_back(int(i));
            file.fields << name;
        }
        // completeRoute writes to both columns without testing that they exist, so they must be
        // added here; -1 makes data() start them empty.
        if (kind_ == RoutingKind::Routes) {
            for (const char* extra : {"EndPostCode", "SC"}) {
                if (!file.fields.contains(QLatin1String(extra), Qt::CaseInsensitive)) {
                    kept_.push_back(-1);
                    file.fields << QLatin1String(extra);
                }
            }
        }
    }

    // Gives the position in a finished row, not in the file's line.
    int column(const char* name) const {
        for (qsizetype i = 0; i < file.fields.size(); ++i) {
            if (file.fields[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }

    void data(const QString& text) {
        const QStringList values = text.split(QLatin1Char('|'));
        if (kind_ == RoutingKind::ServiceInfo) {
            file.rows.push_back({values.value(0), values.value(1)});
            return;
        }
        QStringList row;
        for (size_t i = 0; i < kept_.size(); ++i) {
            // value() yields an empty text past the end, so a line with too few values gets empty
            // columns instead of failing.
            const QString v = kept_[i] < 0 ? QString() : values.value(kept_[i]);
            const QString& name = file.fields[qsizetype(i)];
            const int size = sizeOf(name).value_or(0);
            if (size > 0 && v.size() > size)
                throw LineError{fieldError(name, v)};
            row << v;
        }
        if (kind_ == RoutingKind::Routes)
            completeRoute(row);
        file.rows.push_back(std::move(row));
    }

    void completeRoute(QStringList& row) const {
        for (const char* needed : {"DestinationCountry", "BeginPostCode", "DDepot"}) {
            const int c = column(needed);
            if (c < 0 || row[c].isEmpty())
                throw LineError{fieldError(QLatin1String(needed), c < 0 ? QString() : row[c])};
        }
        const int end = column("EndPostCode");
        // A route without an end covers just its first postcode: "80331" and nothing becomes
        // "80331" to "80331".
        if (row[end].isEmpty())
            row[end] = row[column("BeginPostCode")];
        const int services = column("ServiceCodes");
        const int places = column("RoutingPlaces");
        // SC is "1" as soon as services or places are filled in; a column the file lacks counts as
        // empty. A value the file itself gave for SC is overwritten.
        const bool limited =
            (services >= 0 && !row[services].isEmpty()) || (places >= 0 && !row[places].isEmpty());
        row[column("SC")] = limited ? QStringLiteral("1") : QStringLiteral("0");
    }

    RoutingKind kind_;
    const std::vector<RoutingColumn>& columns_;
    QString path_;
    bool headerOnly_;
    bool started_ = false;
    bool haveFields_ = false;
    QStringList fileFields_;
    std::vector<int> kept_;  // file column of each kept field, -1 for one the file lacks
};

}  // namespace

// The names are in upper case because header() compares them with the upper-cased FILENAME value.
QString RoutingKindName(RoutingKind kind) {
    switch (kind) {
        case RoutingKind::Depots:
            return QStringLiteral("DEPOTS");
        case RoutingKind::Country:
            return QStringLiteral("COUNTRY");
        case RoutingKind::Routes:
            return QStringLiteral("ROUTES");
        case RoutingKind::Service:
            return QStringLiteral("SERVICE");
        case RoutingKind::ServiceInfo:
            return QStringLiteral("SERVICEINFO.DE");
    }
    return {};
}

QDate RoutingDate(const QString& yyyymmdd) {
    if (yyyymmdd.size() != 8)
        return {};
    // toInt() would accept signs and blanks, so digits are checked first. A text such as
    // "20240230" passes this loop and comes out as an invalid QDate.
    for (const QChar c : yyyymmdd) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    return QDate(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
}

RoutingRead ReadRoutingFile(const QByteArray& bytes, RoutingKind kind,
                            const std::vector<RoutingColumn>& columns, const QString& path,
                            bool headerOnly) {
    RoutingRead out;
    Reader reader(kind, columns, path, headerOnly);
    const bool utf8 = validUtf8(bytes);
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    qsizetype pos = 0;
    const qsizetype n = bytes.size();
    try {
        // Thrown inside the try so that it is reported like any line error, although no line has
        // been counted yet.
        if (utf16)
            throw LineError{QStringLiteral("Ungültiges Zeichen")};
        while (pos < n) {
            qsizetype end = pos;
            while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
                ++end;
            // Blank lines count too, and the count rises before the checks, so an error names the
            // line it stands in.
            ++out.lines;
            const QByteArray raw = bytes.mid(pos, end - pos);
            // Without a line end the last line may be cut off, so it is refused before its values
            // can reach a row.
            if (end == n)
                throw LineError{QStringLiteral("Datei unvollständig")};
            pos = end + 1;
            // CR LF is one line end, a lone CR or LF is one as well.
            if (bytes[end] == '\r' && pos < n && bytes[pos] == '\n')
                ++pos;
            for (const char b : raw) {
                if (badByte(static_cast<unsigned char>(b), utf8))
                    throw LineError{QStringLiteral("Ungültiges Zeichen")};
            }
            if (raw.isEmpty())
                continue;
            if (!reader.line(decode(raw, utf8)))
                break;
        }
        // A header-only read that broke off earlier has its header checked already. An empty file
        // comes here too and fails for its missing version.
        if (pos >= n)
            reader.finish();
    } catch (const LineError& e) {
        out.lines = qMax(out.lines, 1);
        out.error = routingReaderLineError(out.lines, e.text);
        // Version and expiration read before the error remain in the result, so callers must look
        // at `ok` first.
        out.file = std::move(reader.file);
        out.file.rows.clear();  // a refused file gives no rows at all
        out.notices = reader.notices;
        return out;
    }
    out.ok = true;
    out.file = std::move(reader.file);
    out.notices = reader.notices;
    return out;
}

}  // namespace vx::shipping::dpd
