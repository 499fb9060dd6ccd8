#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace vx::core {

// Text routines shared by all subsystems. Positions count from 1; "blank" means the character 32
// only (tabs and other white space are kept).

QString TrimLeftText(const QString& text);
QString TrimRightText(const QString& text);
QString TrimText(const QString& text);

// Replaces every occurrence of `oldText`, each time the first one left; nothing happens when
// `newText` itself contains `oldText` or `oldText` is empty.
void ReplaceAllText(QString& s, const QString& oldText, const QString& newText);

QString DeleteChar(const QString& text, QChar c);
QString RemoveBlanks(const QString& text);
QString KeepDigits(const QString& text);
// Keeps the characters allowed in a file name (from the blank up, except " * / : < > ? \ |),
// trimmed.
QString KeepAllowedChars(const QString& text);
// The first run of digits, at most 5 of them.
QString FirstDigitRun(const QString& text);

// Doubles each single "&" (so that it shows in captions); "&&" and a final "&" stay.
QString DoubleAmpersands(const QString& text);
// " " + DoubleAmpersands(text).
QString CaptionText(const QString& text);

// Trailing line breaks and blanks removed.
QString TrimLineEnds(const QString& text);
// Number of CR characters (a CR LF counts once, a bare LF not at all).
int CountLines(const QString& text);
// "0" … "9" for 0 to 9, a blank otherwise.
QChar DigitToChar(int digit);

// Bit n mod 32 of a 32-bit set.
bool IsBitSet(quint32 set, int n);
quint32 SetBit(quint32 set, int n);
quint32 ClearBit(quint32 set, int n);

// Trimmed text with exactly one "@" whose part after it holds a "." that is not its first
// character.
bool IsValidEmail(const QString& text);

// The path separator of this platform is "/": a non-empty path gets one at its end; one trailing
// separator is removed (the root "/" stays).
void AddTrailingBackslash(QString& path);
void RemoveTrailingBackslash(QString& path);

// Fills to `width` on the right (on the left when `alignRight`), or cuts keeping the left end
// (the right end when `alignRight`).
QString PadText(const QString& text, int width, bool alignRight = false,
                QChar fill = QLatin1Char(' '));

// Cuts the characters from `position` up to `delimiter` out of `s` and returns them; the delimiter
// is removed too. Without a delimiter the rest of the text is cut.
QString CutTextUpTo(QString& s, int position, const QString& delimiter);

// Takes the next field of a delimited line. A quote character (not 0 and not a blank) switches
// quoting, the first delimiter outside quotes ends the field. With `consume` the field and its
// delimiter leave the line, and a quoted field loses its quotes (a doubled quote inside becomes
// one); without it only the field leaves the line, the delimiter stays at its start.
QString CutNextField(QString& line, QChar delimiter, QChar quote, bool consume);

// Upper bound of a key range: the character at position n raised by one, with carry to the left.
QString IncrementTextAt(const QString& text, int n);

// Dialling digits of a phone number: "+" and the home country code `countryCode` become "0",
// another country "00" + its code; then only digits stay (letters become keypad digits with
// `letters`).
QString PhoneToDialDigits(const QString& phone, bool letters,
                          const QString& countryCode = QStringLiteral("49"));

// The text a field offers from a neighbouring field: mail mode gives the domain of a mail or web
// address, phone mode the number without its trailing digits (the dialling prefix).
QString SuggestedFieldText(const QString& source, bool mailMode);
// Only for an empty target in edit state: the suggestion from source1, else source2, when one of
// them is not empty; nullopt when nothing is to be suggested.
std::optional<QString> SuggestFieldValue(bool targetEditing, const QString& target,
                                         const QString& source1, const QString& source2,
                                         bool mailMode);

// Ä, Ö, Ü as AE, OE, UE, cut to 27 characters (names for banking files).
QString ToBankingName(const QString& text);
// Bytes for printers in DOS mode: the accented letters and a few signs in code page 437, every
// other character as in Windows-1252.
QByteArray ToOemText(const QString& text);

}  // namespace vx::core
