#pragma once

#include <QString>

#include <system_error>

// The system's words for an error that a standard library call gave.
QString systemErrorText(const std::error_code &error);
