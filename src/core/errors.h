#pragma once

#include <QString>
#include <stdexcept>

namespace xrbqj {

// One error policy for the whole engine: failures are exceptions that carry the
// Portuguese text the user must read. Callers at the edge (windows, the command
// line) show the message; nothing in between reformats it.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A value that cannot be read as a date or number (the field formatter, the
// month-end helper). The message names the offending value.
class ConversionError : public Error
{
public:
    using Error::Error;
};

// A failure reported by the database. message() is the database's own text,
// which the error translator turns into the messages the user sees.
class DbError : public Error
{
public:
    using Error::Error;
};

} // namespace xrbqj
