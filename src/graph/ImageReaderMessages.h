#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Takes what the image readers print while it lives, so that a picture that cannot be read
// gives one line of ours and nothing else: Qt's messages (libpng's warnings, the allocation
// limit) and what a codec library writes to stderr itself (libpng's errors).
class TImageReaderMessages {
public:
    TImageReaderMessages();
    ~TImageReaderMessages();
    TImageReaderMessages(const TImageReaderMessages&) = delete;
    TImageReaderMessages& operator=(const TImageReaderMessages&) = delete;

    // `error`, followed by what was printed so far in parentheses.
    QString Explain(const QString& error);

private:
    static void Take(QtMsgType, const QMessageLogContext&, const QString& message);
    void TakeStderr();

    static TImageReaderMessages* current_;
    TImageReaderMessages* outer_;
    QtMessageHandler oldHandler_;
    int savedStderr_ = -1;
    int capturedStderr_ = -1;
    QStringList messages_;
};
