#include "Ludrex/Scripts/Mmp/MmpBaseManager.h"
