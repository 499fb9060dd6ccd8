#pragma once

#include <QVariant>
#include <vector>

namespace vx::core::schema {

// One field value of a record written when its table is created.
struct InitialValue {
    const char* field;
    QVariant value;
};
using InitialRecord = std::vector<InitialValue>;

// The administrator, employee 1. It has no password: the first login makes him set one.
InitialRecord administratorRecord();
// The one client of a new database, so that the first start offers the quick set-up.
InitialRecord firstClientRecord();
// The fixed rows of the input lists (address kinds, additional address kinds, payment kinds).
std::vector<InitialRecord> inputListRecords();
// The protocol record of the stock articles.
InitialRecord stockProtocolRecord();
// The file group under which the program files its own documents.
InitialRecord fileGroupRecord();
// The working-time report code of public holidays.
InitialRecord holidayCodeRecord();

// The database version a new employee table starts with.
constexpr int kInitialVersionInfo = 20538;

}  // namespace vx::core::schema
