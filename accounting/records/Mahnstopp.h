#pragma once

#include <functional>
#include <optional>

namespace vx::accounting::records {

// Whether an address has its dunning stop set, with a one-entry cache of the last address
// asked for. The lookup gives the address's mark, or nothing when the address is not there.
class Mahnstopp {
public:
    using Lookup = std::function<std::optional<bool>(int adresseId)>;
    explicit Mahnstopp(Lookup lookup) : lookup_(std::move(lookup)) {}

    // A negative number only forgets, so that the next real call reads the address again.
    // A missing address is logged, forgotten and counts as no stop.
    bool CheckMahnstopp(int adresseId);

private:
    Lookup lookup_;
    int last_ = -1;
    bool answer_ = false;
};

}  // namespace vx::accounting::records
