#pragma once

#include <string>

namespace varnek {

// The shipped data (machines, examples, help): share/varnek beside the program's folder when
// installed, else the source tree's data/ when run from a build. Ends with "/".
std::string ShippedDataFolder();

// The user data folder of this run: $VARNEK_DATA when set, else the platform's application data
// folder plus "varnek". Ends with "/".
std::string UserDataFolderOfThisRun();

}  // namespace varnek
