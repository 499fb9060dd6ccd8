#pragma once

#include <QString>

namespace vx::core {

// Salted Argon2id hashes of passwords in the self-describing text form ("$argon2id$...").

// Empty when hashing failed (out of memory).
QString hashPassword(const QString& plain);
// Constant-time check of an entry against a stored hash; false for an empty or damaged hash.
bool verifyPasswordHash(const QString& hash, const QString& plain);

// Tests only: hash with the smallest cost, so that a test run stays quick. Hashes made so
// verify the same way.
void setFastPasswordHashing(bool on);

}  // namespace vx::core
