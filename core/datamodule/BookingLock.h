#pragma once

#include <QString>

class TDatenModul;

namespace vx::core {

// What a holder of the booking lock is doing, as a second workstation reads it.
QString bookingStatusText(int status);

// The booking lock of the active client: the record -ID of Mandanten, held in edit state through
// TMLock for the whole operation, so that no second process runs a booking of the same client at
// the same time. The record lock is taken before the record is written, so no other process can
// come in between; a holder that dies loses the lock with its session.
class BookingLock {
public:
    explicit BookingLock(TDatenModul& dm) : dm_(dm) {}
    ~BookingLock();
    BookingLock(const BookingLock&) = delete;
    BookingLock& operator=(const BookingLock&) = delete;

    // Takes the lock with the holder's status code. False when the operation must not run (the
    // user has been told who holds it). Every true is paired with exactly one MandantUnlock.
    // A holder that takes it again (a booking inside a run that holds it) is let in: the takes
    // are counted, and only the outermost release lets go.
    bool MandantLock(int status);
    // Mode below 1 cancels the edit, 1 writes today into InventurDatum and saves, above 1 saves;
    // then the lock is released and TMLock closed. An inner release only counts down; the
    // outermost one writes with the strongest mode any release asked for.
    void MandantUnlock(int mode);
    bool held() const { return held_; }

    // The client's accounting company number, remembered by the last MandantLock.
    int FibuFirma() const { return fibuFirma_; }

private:
    void takeRecordLock();
    void releaseRecordLock();
    void refuse();

    TDatenModul& dm_;
    QString lockStore_, lockKey_;
    bool recordLocked_ = false;
    bool held_ = false;
    int depth_ = 0;
    int innerMode_ = 0;
    int fibuFirma_ = 0;
};

// Pairs a taken booking lock with its release on every way out of a scope: release(mode) as the
// operation decides, otherwise mode 0 (nothing written).
class BookingLockGuard {
public:
    BookingLockGuard(BookingLock& lock, int status) : lock_(lock), ok_(lock.MandantLock(status)) {}
    ~BookingLockGuard() { release(0); }
    BookingLockGuard(const BookingLockGuard&) = delete;
    BookingLockGuard& operator=(const BookingLockGuard&) = delete;

    explicit operator bool() const { return ok_; }
    void release(int mode) {
        if (ok_)
            lock_.MandantUnlock(mode);
        ok_ = false;
    }

private:
    BookingLock& lock_;
    bool ok_;
};

// Exclusive use of the article tables for mass functions, after asking; false when declined or
// when others still use them (they were told). Pair a true with ArtikelExklusivSchliessen.
bool ArtikelExklusivOeffnen(TDatenModul& dm, const QString& mandantName);
void ArtikelExklusivSchliessen(TDatenModul& dm);

}  // namespace vx::core
