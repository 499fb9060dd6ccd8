// The payload of a scan read before its dispatch.
#include "worktime/terminal/ScanDecoder.h"

#include <gtest/gtest.h>

namespace vx::worktime {
namespace {

using Folge = ScanInhalt::Folge;

// The scan as the collector gives it for the typed payload after the header.
Scan gescannt(const char* payload) {
    // Uses the real collector, so the kinds in the tables below are the ones it assigns. The
    // payload brings its own "#" marker; without it, as in "4711", the scan becomes kind 100. If
    // no scan is finished, the default one is returned.
    ScanCollector c(QStringLiteral("##"), QStringLiteral("\r"), QLatin1Char('#'));
    Scan s;
    const QString keys = QStringLiteral("##") + QString::fromLatin1(payload) + u'\r';
    for (QChar k : keys)
        if (c.feed(k) == ScanCollector::Ergebnis::Fertig)
            s = c.scan();
    return s;
}

TEST(ScanDecoderTest, PayloadsGiveTheirNumberGroupClientAndBarcode) {
    struct Fall {
        const char* payload;
        bool global;
        Folge folge;
        int art, nummer, gruppe, mandant, barcode;
        const char* meldung;
    };
    // The first message stands for a known kind whose group or number cannot be read, the second
    // for a scan whose kind has no processing.
    const char* k1 = "Ungültiger Scan! (1)";
    const char* k2 = "Ungültiger Scan! (2)";
    // With `global` set, a client character comes before the group: "#912123P45" is kind 9, client
    // 1, group 2, number 123 and, after P, barcode 45. Without it, "#92123P45" starts with the
    // group and the client stays -1. Letters also count as group digits, so A is 10. 4294967296 is
    // 2^32 and would become 0 if cut to 32 bits; it must be an error, not the silently ignored
    // number 0.
    const Fall faelle[] = {
        {"#92123P45", false, Folge::Verarbeiten, 31, 123, 2, -1, 45, ""},
        {"#912123P45", true, Folge::Verarbeiten, 31, 123, 2, 1, 45, ""},
        {"#9xA7p3", true, Folge::Verarbeiten, 31, 7, 10, 0, 3, ""},
        {"#93123P45", false, Folge::Verarbeiten, 31, 123, 3, -1, 45, ""},
        {"#92123", false, Folge::Verarbeiten, 31, 123, 2, -1, 0, ""},
        {"#92123P4x", false, Folge::Fehler, 31, 0, 2, -1, 0, k1},
        {"#3A55", false, Folge::Verarbeiten, 30, 55, 10, -1, 0, ""},
        {"#3Q55", false, Folge::Fehler, 30, 0, 0, -1, 0, k1},
        {"#012", false, Folge::Verarbeiten, 1, 12, 0, -1, 0, ""},
        {"#02147483647", false, Folge::Verarbeiten, 1, 2147483647, 0, -1, 0, ""},
        {"#0abc", false, Folge::Fehler, 1, 0, 0, -1, 0, k1},
        {"#04294967296", false, Folge::Fehler, 1, 0, 0, -1, 0, k1},
        {"#02147483648", false, Folge::Fehler, 1, 0, 0, -1, 0, k1},
        {"#00", false, Folge::Ignorieren, 1, 0, 0, -1, 0, ""},
        {"#X0", false, Folge::Ignorieren, 99, 0, 0, -1, 0, ""},
        {"#x5", false, Folge::Verarbeiten, 99, 5, 0, -1, 0, ""},
        {"#Z1", false, Folge::Fehler, 0, 0, 0, -1, 0, k2},
        {"#3", false, Folge::Fehler, 100, 0, 0, -1, 0, k2},
        {"4711", false, Folge::Fehler, 100, 0, 0, -1, 0, k2},
        {"#5123", false, Folge::Fehler, 54, 0, 0, -1, 0, k2},
        {"#Yfrei text", false, Folge::Verarbeiten, -1, 0, 0, -1, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.payload);
        const Scan s = gescannt(f.payload);
        EXPECT_EQ(s.ScanArt, f.art);
        const ScanInhalt i = ScanLesen(s, f.global);
        EXPECT_EQ(i.folge, f.folge);
        EXPECT_EQ(i.meldung, QString::fromUtf8(f.meldung));
        // After an error only the kind, the outcome and the message are checked; the numbers given
        // in such rows are not compared.
        if (f.folge == Folge::Fehler)
            continue;
        EXPECT_EQ(i.nummer, f.nummer);
        EXPECT_EQ(i.gruppe, f.gruppe);
        EXPECT_EQ(i.mandant, f.mandant);
        EXPECT_EQ(i.barcode, f.barcode);
    }
}

TEST(ScanDecoderTest, NumbersAreDecimalAndThirtyTwoBits) {
    struct Fall {
        const char* text;
        bool ok;
        qint32 zahl;
    };
    // Both ends of the range are tried: -2147483648 still fits, 2147483648 is one too many. A sign
    // is allowed but needs a digit after it, and blanks or a hex prefix make the text invalid.
    const Fall faelle[] = {{"0", true, 0},           {"-7", true, -7},
                           {"+7", true, 7},          {"-2147483648", true, INT32_MIN},
                           {"2147483648", false, 0}, {"", false, 0},
                           {"-", false, 0},          {" 7", false, 0},
                           {"7 ", false, 0},         {"0x10", false, 0}};
    for (const Fall& f : faelle) {
        qint32 z = 0;
        EXPECT_EQ(ScanZahl(QString::fromLatin1(f.text), z), f.ok) << f.text;
        // The output value is compared only after success; what it holds after a failure is left
        // open.
        if (f.ok) {
            EXPECT_EQ(z, f.zahl) << f.text;
        }
    }
}

}  // namespace
}  // namespace vx::worktime
