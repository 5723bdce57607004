#pragma once
#include <stdexcept>
#include <string>

// A control operation a vehicle does not have; scene buttons never call it.
class NotImplementedOperation : public std::logic_error {
public:
    explicit NotImplementedOperation(const std::string& operation)
        : std::logic_error(operation + ": not implemented for this vehicle") {}
};
