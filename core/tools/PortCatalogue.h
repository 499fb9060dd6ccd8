#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace vx::core {

// The hooks and ports the data code declares, each named by its owner and slot with a test
// whether something is installed in it, so that a check can list those left empty. The owner
// is reached through a getter each time, since most owners live with a client or a window.
// An owner that lives for one call is named by its type instead: its builder hands each
// instance it filled to `built`, and the slots count as that last build left them.
class PortCatalogue {
public:
    struct Slot {
        QString owner;
        QString name;
        std::function<bool()> installed;
        // Of an owner that lives for one call: filled at its last build, empty before one.
        bool perCall = false;
        mutable std::optional<bool> lastBuilt;
    };

    // The slots of one owner, named one by one with their member.
    template <class Owner>
    class Group {
    public:
        Group(PortCatalogue& catalogue, QString owner, std::function<const Owner*()> get,
              bool perCall = false)
            : catalogue_(catalogue),
              owner_(std::move(owner)),
              get_(std::move(get)),
              perCall_(perCall) {}
        template <class Member>
        Group& slot(const char* name, Member Owner::*member) {
            catalogue_.add(
                owner_, QString::fromLatin1(name),
                [get = get_, member] {
                    const Owner* o = get();
                    return o && bool(o->*member);
                },
                perCall_);
            return *this;
        }

    private:
        PortCatalogue& catalogue_;
        QString owner_;
        std::function<const Owner*()> get_;
        bool perCall_;
    };

    void add(QString owner, QString name, std::function<bool()> installed, bool perCall = false) {
        entries_.push_back({std::move(owner), std::move(name), std::move(installed), perCall, {}});
    }
    template <class Owner>
    Group<Owner> group(const QString& owner, std::function<const Owner*()> get) {
        return Group<Owner>(*this, owner, std::move(get));
    }
    // An owner that lives for one call, one per type.
    template <class Owner>
    Group<Owner> callOwner(const QString& owner) {
        auto building = std::make_shared<const void*>(nullptr);
        calls_.push_back({std::type_index(typeid(Owner)), owner, building});
        return Group<Owner>(
            *this, owner, [building] { return static_cast<const Owner*>(*building); }, true);
    }
    // Notes which slots of `instance` its builder filled; a type not named here is ignored.
    template <class Owner>
    void built(const Owner& instance) const {
        for (const CallOwner& c : calls_) {
            if (c.type != std::type_index(typeid(Owner)))
                continue;
            *c.building = &instance;
            for (const Slot& s : entries_)
                if (s.perCall && s.owner == c.owner)
                    s.lastBuilt = s.installed();
            *c.building = nullptr;
        }
    }

    const std::vector<Slot>& entries() const { return entries_; }
    // "owner.slot" of every slot nothing is installed in, in the order named; of an owner that
    // lives for one call, those its last build left empty.
    QStringList empty() const {
        QStringList names;
        for (const Slot& s : entries_)
            if (s.perCall ? s.lastBuilt == false : !s.installed())
                names << s.owner + u'.' + s.name;
        return names;
    }
    // The owners living for one call that were not built since the catalogue was made.
    QStringList unbuilt() const {
        QStringList names;
        for (const Slot& s : entries_)
            if (s.perCall && !s.lastBuilt && !names.contains(s.owner))
                names << s.owner;
        return names;
    }

private:
    struct CallOwner {
        std::type_index type;
        QString owner;
        std::shared_ptr<const void*> building;
    };
    std::vector<Slot> entries_;
    std::vector<CallOwner> calls_;
};

}  // namespace vx::core
