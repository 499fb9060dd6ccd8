/*
 * Hashes passwords and checks them with libsodium, which both functions initialise through ready()
 * on first use. The UTF-8 copy of the password is wiped after use in either case.
 */
#include "core/employees/PasswordHash.h"

#include <sodium.h>

#include <atomic>

namespace vx::core {
namespace {

std::atomic<bool> g_fast{false};

// The static runs sodium_init once, even with several threads; a result of 1 means already
// initialised and counts as success.
bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

void setFastPasswordHashing(bool on) {
    g_fast = on;
}

QString hashPassword(const QString& plain) {
    if (!ready())
        return {};
    QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Read once, so that both cost limits come from the same setting.
    const bool fast = g_fast;
    const unsigned long long ops =
        fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const int rc = crypto_pwhash_str(out, bytes.constData(), size_t(bytes.size()), ops, mem);
    // Wiped before the result is tested, so a failed hash leaves no copy either.
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (rc != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPasswordHash(const QString& hash, const QString& plain) {
    if (hash.isEmpty() || !ready())
        return false;
    const QByteArray stored = hash.toLatin1();
    QByteArray bytes = plain.toUtf8();
    const bool ok =
        crypto_pwhash_str_verify(stored.constData(), bytes.constData(), size_t(bytes.size())) == 0;
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return ok;
}

}  // namespace vx::core
