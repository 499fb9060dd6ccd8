#pragma once

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::core {

// One key to write in a batched update of a settings file.
struct IniEdit {
    QString section;
    QString key;
    QString value;
    // The key's lines are taken out of the section instead.
    bool remove = false;
};

// A settings file of section lines ("[Name]") and key lines ("Key=Value").
//
// Reading: section and key names compare without case, the first matching key line wins, blanks
// around names and values are dropped and one pair of surrounding quotes is stripped; ";", ","
// and "\" inside values are plain characters. The bytes are UTF-8 when they are valid UTF-8,
// else Windows-1252.
//
// Writing changes the line of its key only (or adds the key to its section, or the section at the
// end); every other line keeps its bytes, the file keeps its encoding and its line ends.
class IniFile {
public:
    enum class Encoding { Utf8, Windows1252 };
    // Writes the bytes to the device and returns how many it wrote (as QIODevice::write).
    using Writer = std::function<qint64(QIODevice&, const QByteArray&)>;

    IniFile() = default;

    // A missing file reads as an empty one. False only when the file exists but cannot be read;
    // the object is then empty and errorString() says why.
    bool load(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    bool existed() const { return existed_; }
    Encoding encoding() const { return encoding_; }
    QString errorString() const { return error_; }

    // The value of the first matching key, trimmed and unquoted; nullopt when there is none.
    std::optional<QString> value(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;

    // Typed reads. A missing key gives the default; so does a value that is not of the type.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInt(const QString& section, const QString& key, int def) const;
    // A boolean is stored as a number: any number but 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;
    // "dd.mm.yyyy" (also without leading zeros, or ISO).
    QDate readDate(const QString& section, const QString& key, const QDate& def) const;

    // False, with nothing changed and errorString() saying why, for a section or key name that
    // would not read back as given (line breaks, "=" in a key, "]" in a section), for text
    // the file's encoding cannot hold, and for a change after which a Windows-1252 file would
    // be read as UTF-8.
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool setInt(const QString& section, const QString& key, int value);
    bool setBool(const QString& section, const QString& key, bool value);
    bool setDate(const QString& section, const QString& key, const QDate& value);
    // Takes every line of the key out of the section; false when it had none, or (with nothing
    // changed and errorString() saying why) when the file would then read back otherwise.
    bool removeKey(const QString& section, const QString& key);

    // Writes the file at `path` atomically: on any failure (also a short write) the old file
    // stays as it was. Callers that share the file use update(). `writer` empty: the device's
    // own write.
    bool save(const QString& path, const Writer& writer = {});

    // Under the file's lock: reads the file as it is now, applies the edits, saves it atomically.
    // Other processes that write the same file in between lose nothing but the keys edited here.
    // Waits up to `lockWaitMs` for the lock. An edit that cannot be written leaves the file as
    // it was.
    static bool update(const QString& path, const QList<IniEdit>& edits, QString* error = nullptr,
                       int lockWaitMs = 10000, const Writer& writer = {});
    static bool writeString(const QString& path, const QString& section, const QString& key,
                            const QString& value, QString* error = nullptr);
    static bool writeInt(const QString& path, const QString& section, const QString& key, int value,
                         QString* error = nullptr);
    static bool writeBool(const QString& path, const QString& section, const QString& key,
                          bool value, QString* error = nullptr);
    static bool writeDate(const QString& path, const QString& section, const QString& key,
                          const QDate& value, QString* error = nullptr);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QByteArray raw;  // the line's bytes as read, without its end; empty after a change
        QByteArray end;  // "\r\n", "\n", "\r" or empty (last line without an end)
        QString text;    // decoded text without the end
        LineKind kind = LineKind::Other;
        QString name;  // section name or key name, trimmed
        bool changed = false;
    };

    void parse(const QByteArray& bytes);
    static void classify(Line& line);
    // Whether a section line and a key line written with these names read back as them.
    static bool namesReadBack(const QString& section, const QString& key);
    // Index of the first key line of `key` in a section named `section`, or -1.
    int findKey(const QString& section, const QString& key) const;
    QByteArray newLineEnd() const;
    QByteArray encodeLine(const QString& text) const;
    // False, with the error set, when the file's encoding cannot hold `text`.
    bool encodable(const QString& text, const QString& section, const QString& key);
    bool changeValue(const QString& section, const QString& key, const QString& value);
    // False, with the error set, when a Windows-1252 file would now be read as UTF-8.
    bool readsBackInItsEncoding(const QString& section, const QString& key);

    std::vector<Line> lines_;
    Encoding encoding_ = Encoding::Utf8;
    bool bom_ = false;
    bool existed_ = false;
    QString error_;
};

}  // namespace vx::core
