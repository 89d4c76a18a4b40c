#pragma once
// The error classes. Every failure of the library is an Exception whose
// Message is what the user reads in the error box.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// The silent error: the application's error report ignores it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// Reading a form definition or a resource.
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
// A fault in the text form of a definition, and where it is.
class EFormTextError : public EReadError {
public:
    EFormTextError(int line, int column, const std::string& what)
        : EReadError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what),
          FLine(line), FColumn(column), FWhat(what)
    {
    }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    const std::string& What() const { return FWhat; }

private:
    int FLine, FColumn;
    std::string FWhat;
};
class EClassNotFound : public EReadError { using EReadError::EReadError; };
class EResNotFound : public Exception { using Exception::Exception; };
