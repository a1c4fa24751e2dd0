// Visibility of the host toolkit: plugins are built with hidden visibility and must still refer
// to the host's classes, which the host defines and exports.
#pragma once

#define E_HOST_API __attribute__((visibility("default")))
