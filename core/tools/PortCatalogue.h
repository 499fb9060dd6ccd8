#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vx::core {

// The hooks and ports the data code declares, each named by its owner and slot with a test
// whether something is installed in it, so that a check can list those left empty. The owner
// is reached through a getter each time, since most owners live with a client or a window.
class PortCatalogue {
public:
    struct Slot {
        QString owner;
        QString name;
        std::function<bool()> installed;
    };

    // The slots of one owner, named one by one with their member.
    template <class Owner>
    class Group {
    public:
        Group(PortCatalogue& catalogue, QString owner, std::function<const Owner*()> get)
            : catalogue_(catalogue), owner_(std::move(owner)), get_(std::move(get)) {}
        template <class Member>
        Group& slot(const char* name, Member Owner::*member) {
            catalogue_.add(owner_, QString::fromLatin1(name), [get = get_, member] {
                const Owner* o = get();
                return o && bool(o->*member);
            });
            return *this;
        }

    private:
        PortCatalogue& catalogue_;
        QString owner_;
        std::function<const Owner*()> get_;
    };

    void add(QString owner, QString name, std::function<bool()> installed) {
        entries_.push_back({std::move(owner), std::move(name), std::move(installed)});
    }
    template <class Owner>
    Group<Owner> group(const QString& owner, std::function<const Owner*()> get) {
        return Group<Owner>(*this, owner, std::move(get));
    }

    const std::vector<Slot>& entries() const { return entries_; }
    // "owner.slot" of every slot nothing is installed in, in the order named.
    QStringList empty() const {
        QStringList names;
        for (const Slot& s : entries_)
            if (!s.installed())
                names << s.owner + u'.' + s.name;
        return names;
    }

private:
    std::vector<Slot> entries_;
};

}  // namespace vx::core
