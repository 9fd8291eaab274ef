#!/usr/bin/env bash
echo "No fuzz targets yet."
