#pragma once

#include <QString>

namespace vx::production {

// The three texts of an order (production hint, price finding, alterations) stored in one
// field, joined by the character with code 1.
inline constexpr char16_t kAuftragTextTrenner = 1;

// Text 1, 2 or 3 (any other number reads as 3) of the stored texts; a text without its
// separators reads as empty.
QString AuftragTextTeil(const QString& texte, int teil);

// The stored texts with one part replaced. Text without a separator becomes the third part, so
// that nothing typed before is lost.
QString AuftragTexteMitTeil(const QString& texte, int teil, const QString& text);

}  // namespace vx::production
