#include "platform/testing/AudioRecorder.h"
