#include "battle/attributes/AdsorbModule.h"
