// The skin: colours and pictures from the skin folder's INI file.
#pragma once

void LoadSkin();
