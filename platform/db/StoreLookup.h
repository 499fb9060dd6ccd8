#pragma once

#include <QString>

namespace vx::db {

// A backend whose stores are not files of their own: it tells whether the store of a folder
// (named by the store file the folder would hold) exists.
class StoreLookup {
public:
    virtual ~StoreLookup() = default;
    virtual bool storeExists(const QString& file) = 0;
};

}  // namespace vx::db
