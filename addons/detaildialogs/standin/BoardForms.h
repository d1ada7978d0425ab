#pragma once

// (frame helper) placeholder: the seven board native-parameter forms XQR715QH ... XQR715YN.
