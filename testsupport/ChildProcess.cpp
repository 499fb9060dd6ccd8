/*
 * Runs a helper program and talks to it line by line over its standard streams; the constructor
 * returns once the start has succeeded or failed. send() takes the next unread line as the answer,
 * so output left unread earlier would be mistaken for it. finish() and finishLines() return only
 * what nextLine() has not consumed.
 */
#include "testsupport/ChildProcess.h"

#include <gtest/gtest.h>

namespace vx::test {

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, Errors errors) {
    // With Forwarded the child's errors go straight to the test's own error stream, so
    // finishLines() has none to show.
    process_.setProcessChannelMode(errors == Errors::Forwarded ? QProcess::ForwardedErrorChannel
                                                               : QProcess::SeparateChannels);
    process_.start(program, arguments);
    started_ = process_.waitForStarted(kWaitMs);
    EXPECT_TRUE(started_) << qPrintable(program) << ": " << qPrintable(process_.errorString());
}

ChildProcess::~ChildProcess() {
    if (!running())
        return;
    if (!quitLine_.isEmpty()) {
        process_.write(quitLine_);
        if (process_.waitForFinished(kWaitMs))
            return;
    }
    kill();
}

QString ChildProcess::nextLine() {
    // Output may arrive in pieces, so this loops until a whole line is buffered. A last line
    // without '\n' gives "<no answer>" and stays for finish().
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(kWaitMs))
            return QStringLiteral("<no answer>");
    }
    QByteArray line = process_.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString ChildProcess::send(const QStringList& command) {
    if (process_.state() != QProcess::Running)
        return QStringLiteral("<not running>");
    process_.write((command.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    return nextLine();
}

QString ChildProcess::finish() {
    EXPECT_TRUE(process_.waitForFinished(kWaitMs));
    return QString::fromUtf8(process_.readAllStandardOutput()).trimmed();
}

QStringList ChildProcess::finishLines() {
    EXPECT_TRUE(process_.waitForFinished(kWaitMs));
    EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
    return QString::fromUtf8(process_.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ChildProcess::kill() {
    process_.kill();
    return process_.waitForFinished(kWaitMs);
}

}  // namespace vx::test
