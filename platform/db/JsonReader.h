#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vx::db {

// Reads a JSON text in one pass without building a document, for texts read often whose shape
// the caller knows (a table's stored layout is read for every table a new connection opens).
// Values are taken in order: a caller reading an object is handed each key and then reads or
// skips its value. A value of another kind than asked for is skipped and the fallback returned,
// as a document's value conversions do. Texts are taken as QJsonDocument::fromJson takes them,
// also where it is lenient (an unknown escape stands for its character, control characters
// may stand unescaped, "1." and ".5" are numbers); any other syntax error, a number beyond a
// double's range, bytes that are no UTF-8, nesting deeper than 1024 or text after the value
// make the whole reading fail.
class JsonReader {
public:
    explicit JsonReader(QByteArrayView text);

    // Visits the members of the object that comes next: `member(key)` (key as QByteArrayView
    // of its UTF-8) must read or skip the value. False (and the value skipped) when the next
    // value is no object.
    template <typename Member>
    bool object(Member&& member);
    // The same for the elements of an array: `element()` reads or skips each.
    template <typename Element>
    bool array(Element&& element);

    QString string();               // empty for a value that is no string
    int integer(int fallback = 0);  // a number that is a whole int, else the fallback
    bool boolean(bool fallback);
    void skip();

    // Whether everything read was valid and only white space follows.
    bool ok();

private:
    char peek();  // the next character after white space, 0 at the end
    bool take(char c);
    void fail() {
        failed_ = true;
        at_ = end_;
    }
    bool keyOrEnd(QByteArrayView* key, bool first);  // false at the object's end
    bool elementOrEnd(bool first);
    void rawString(QByteArrayView* raw, bool* escaped);
    QString decoded(QByteArrayView raw, bool escaped);
    double number(bool* isNumber);
    bool literal(const char* word);
    bool enter();
    void leave() { --depth_; }

    const char* at_;
    const char* end_;
    QByteArray keyText_;  // a key written with escapes, decoded
    int depth_ = 0;
    bool failed_ = false;
};

template <typename Member>
bool JsonReader::object(Member&& member) {
    if (peek() != '{') {
        skip();
        return false;
    }
    if (!enter())
        return false;
    ++at_;
    QByteArrayView key;
    for (bool first = true; keyOrEnd(&key, first); first = false)
        member(key);
    leave();
    return !failed_;
}

template <typename Element>
bool JsonReader::array(Element&& element) {
    if (peek() != '[') {
        skip();
        return false;
    }
    if (!enter())
        return false;
    ++at_;
    for (bool first = true; elementOrEnd(first); first = false)
        element();
    leave();
    return !failed_;
}

}  // namespace vx::db
