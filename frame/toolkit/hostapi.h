// Marks the classes and objects that the host exports to its plugins.
#pragma once

#define E_HOST_API __attribute__((visibility("default")))
