#pragma once

class TDatenModul;

namespace vx::documents {

// The calculated fields the document list shows of each document: the short status text and the
// gross amount. install() adds them; the object must live as long as the table keeps the handler.
class BelegKopfFelder {
public:
    explicit BelegKopfFelder(TDatenModul& dm) : dm_(dm) {}
    ~BelegKopfFelder();
    BelegKopfFelder(const BelegKopfFelder&) = delete;
    BelegKopfFelder& operator=(const BelegKopfFelder&) = delete;

    void install();

private:
    TDatenModul& dm_;
};

}  // namespace vx::documents
